// Mouse enter and leave, driven by real pointer motion on the X server.
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <memory>

#include "TestForms.h"
// Last: Xlib's macros (None, Button1, ...) clash with names above.
#include <gdk/gdkx.h>

namespace {

class Hover : public testing::Test {
protected:
  void SetUp() override {
    form->Build();
    form->Show();
    WaitUntil([&] { return gtk_widget_get_mapped(form->Widget()); });
    Settle();
    MoveTo(nullptr, 150, 260);  // a bare spot of the window
  }

  // Warps the pointer to a point of a control (or of the client area), as a mouse would move.
  void MoveTo(TControl* control, int x, int y) {
    GtkWidget* widget = control ? control->Widget() : form->ChildContainer();
    int left = 0, top = 0, origin_x = 0, origin_y = 0;
    gtk_widget_translate_coordinates(widget, form->Widget(), x, y, &left, &top);
    gdk_window_get_origin(gtk_widget_get_window(form->Widget()), &origin_x, &origin_y);
    Display* display = GDK_DISPLAY_XDISPLAY(gdk_display_get_default());
    XWarpPointer(display, 0, DefaultRootWindow(display), 0, 0, 0, 0, origin_x + left, origin_y + top);
    XFlush(display);
  }

  // Waits until the log has grown by the expected entries and returns what was added.
  std::vector<std::string> Logged(size_t count) {
    size_t start = mark;
    WaitUntil([&] { return form->hover_log.size() >= start + count; }, 3000);
    Settle();
    mark = form->hover_log.size();
    return {form->hover_log.begin() + start, form->hover_log.end()};
  }

  std::unique_ptr<TWidgetForm> form = std::make_unique<TWidgetForm>();
  size_t mark = 0;
};

using Log = std::vector<std::string>;

}  // namespace

TEST_F(Hover, EnteringLeavingAndPassingThroughChildren) {
  MoveTo(form->Panel1, 100, 5);
  EXPECT_EQ(Logged(1), (Log{"enter Panel1"}));
  MoveTo(form->Picture1, 20, 20);
  EXPECT_EQ(Logged(2), (Log{"leave Panel1", "enter Picture1"})) << "leave comes before enter";
  MoveTo(form->InPanel, 10, 10);
  EXPECT_EQ(Logged(2), (Log{"leave Picture1", "enter InPanel"}));
  MoveTo(form->Panel1, 100, 90);
  EXPECT_EQ(Logged(2), (Log{"leave InPanel", "enter Panel1"}));
  MoveTo(nullptr, 150, 260);
  EXPECT_EQ(Logged(1), (Log{"leave Panel1"}));
}

TEST_F(Hover, MovingWithinOneControlRaisesNothing) {
  MoveTo(form->Picture1, 5, 5);
  EXPECT_EQ(Logged(1), (Log{"enter Picture1"}));
  MoveTo(form->Picture1, 30, 30);
  MoveTo(form->Picture1, 60, 50);
  MoveTo(nullptr, 150, 260);
  EXPECT_EQ(Logged(1), (Log{"leave Picture1"})) << "no second enter while inside";
}

TEST_F(Hover, LeavingTheWindowLeavesTheControl) {
  MoveTo(form->Picture1, 5, 5);
  EXPECT_EQ(Logged(1), (Log{"enter Picture1"}));
  MoveTo(nullptr, -300, -200);  // off the window, onto the bare screen
  EXPECT_EQ(Logged(1), (Log{"leave Picture1"}));
}
