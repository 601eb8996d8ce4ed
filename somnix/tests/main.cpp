/*
 * Sets up the test run: GLib warnings and criticals become fatal, the application is initialised,
 * and Form1 is created and shown before any test.
 */
#include <glib.h>
#include <gtest/gtest.h>

#include "Forms.h"
#include "Somnix.h"

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  g_log_set_always_fatal(static_cast<GLogLevelFlags>(G_LOG_LEVEL_WARNING | G_LOG_LEVEL_CRITICAL));
  RequireDerivedFormResource = true;
  Application->Initialize(argc, argv);
  Application->CreateForm(Form1);
  Form1->Show();
  return RUN_ALL_TESTS();
}
