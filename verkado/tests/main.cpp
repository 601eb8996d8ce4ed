/*
 * Runs every Google Test in this binary after the application starts, with GLib warnings and
 * critical messages made fatal.
 */
#include <glib.h>
#include <gtest/gtest.h>

#include "Forms.h"

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  RequireDerivedFormResource = true;
  Application->Initialize(argc, argv);
  g_log_set_always_fatal(static_cast<GLogLevelFlags>(G_LOG_LEVEL_WARNING | G_LOG_LEVEL_CRITICAL));
  return RUN_ALL_TESTS();
}
