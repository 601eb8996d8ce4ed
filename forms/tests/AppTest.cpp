// The application object: the first window is the main one; closing it ends the loop.
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include "TestForms.h"

TWidgetForm* MainWindow = nullptr;
TDialogForm* Secondary = nullptr;

TEST(Application, TheFirstWindowIsTheMainOneAndClosingItEndsTheProgram) {
  Application->CreateForm(MainWindow);
  Application->CreateForm(Secondary);
  EXPECT_EQ(Application->MainForm(), MainWindow);
  EXPECT_FALSE(MainWindow->Visible());
  EXPECT_FALSE(Secondary->Visible());
  g_idle_add(
      [](gpointer) -> gboolean {
        EXPECT_TRUE(MainWindow->Visible()) << "Run shows the main window";
        EXPECT_EQ(MainWindow->shows, 1);
        Secondary->Show();
        Secondary->Close();
        EXPECT_FALSE(Application->Terminated()) << "closing a secondary window ends nothing";
        MainWindow->Close();
        return FALSE;
      },
      nullptr);
  Application->Run();
  EXPECT_TRUE(Application->Terminated());
  EXPECT_EQ(Application->MainForm(), nullptr) << "the windows are gone once Run returns";
}
