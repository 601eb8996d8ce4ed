// The application object: the first window is the main one; closing it ends the loop.
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <set>
#include <utility>

#include "TestForms.h"

bool WaitUntil(const std::function<bool()>& condition, int timeout_ms);

// The sizes in the window's icon property, as the window manager reads them.
static std::set<std::pair<long, long>> IconSizes(TForm* form) {
  // Returns an empty set when the window has no such property, so callers can poll until the
  // window manager has set it.
  std::set<std::pair<long, long>> sizes;
  GdkAtom type;
  gint format = 0, length = 0;
  guchar* data = nullptr;
  if (!gdk_property_get(gtk_widget_get_window(form->Widget()), gdk_atom_intern("_NET_WM_ICON", FALSE),
                        gdk_atom_intern("CARDINAL", FALSE), 0, 1 << 24, FALSE, &type, &format, &length,
                        &data))
    return sizes;
  // With format 32, X property data arrive as an array of C longs, whatever the platform's long
  // width.
  const long* values = reinterpret_cast<const long*>(data);
  size_t count = length / sizeof(long);
  // The property is a run of entries, each holding width, height, then width*height pixels. The
  // step skips a whole entry: for 16x16 then 32x32, i goes 0 → 258 → 1284, giving {16,16} and
  // {32,32}.
  for (size_t i = 0; i + 2 <= count; i += 2 + values[i] * values[i + 1]) sizes.insert({values[i], values[i + 1]});
  g_free(data);
  return sizes;
}

// Globals rather than locals because the idle callback below is a captureless lambda passed as a
// plain function pointer.
TWidgetForm* MainWindow = nullptr;
TDialogForm* Secondary = nullptr;

TEST(Application, TheFirstWindowIsTheMainOneAndClosingItEndsTheProgram) {
  Application->CreateForm(MainWindow);
  Application->CreateForm(Secondary);
  EXPECT_EQ(Application->MainForm(), MainWindow);
  EXPECT_FALSE(MainWindow->Visible());
  EXPECT_FALSE(Secondary->Visible());
  // The checks run only once Run has started the loop. Returning FALSE runs them once, and closing
  // the main window there is what lets Run return.
  g_idle_add(
      [](gpointer) -> gboolean {
        EXPECT_TRUE(MainWindow->Visible()) << "Run shows the main window";
        EXPECT_EQ(MainWindow->shows, 1);
        std::set<std::pair<long, long>> every_image{{16, 16}, {32, 32}};
        EXPECT_TRUE(WaitUntil([] { return !IconSizes(MainWindow).empty(); }, 5000))
            << "the main window gets the icon once it is drawn";
        EXPECT_EQ(IconSizes(MainWindow), every_image);
        Secondary->Show();
        EXPECT_TRUE(WaitUntil([&] { return IconSizes(Secondary) == every_image; }, 5000))
            << "a window shown later has the icon too";
        Secondary->Close();
        EXPECT_FALSE(Application->Terminated()) << "closing a secondary window ends nothing";
        MainWindow->Close();
        return FALSE;
      },
      nullptr);
  Application->Run();
  // Run returns only because the main window closed; closing Secondary earlier did not end it.
  EXPECT_TRUE(Application->Terminated());
  EXPECT_EQ(Application->MainForm(), nullptr) << "the windows are gone once Run returns";
}
