/*
 * Starts the application with every form created and the main form shown, then runs all registered
 * tests against that live state.
 */
#include <glib.h>
#include <gtest/gtest.h>

#include "Forms.h"
#include "Unit1.h"
#include "Unit2.h"
#include "Unit3.h"
#include "Unit4.h"
#include "Unit5.h"
#include "unit7.h"
#include "unit8.h"

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  // Turns GLib warnings and critical messages into aborts, so a toolkit complaint fails the run
  // instead of scrolling past.
  g_log_set_always_fatal(static_cast<GLogLevelFlags>(G_LOG_LEVEL_WARNING | G_LOG_LEVEL_CRITICAL));
  // Every window must come from its own stored description.
  RequireDerivedFormResource = true;
  Application->Initialize(argc, argv);
  Application->CreateForm(Form1);
  Application->CreateForm(Form2);
  Application->CreateForm(Form3);
  Application->CreateForm(Form4);
  Application->CreateForm(Form7);
  Application->CreateForm(Form8);
  Application->CreateForm(AboutBox);
  Form1->Show();
  return RUN_ALL_TESTS();
}
