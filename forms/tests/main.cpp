/*
 * Test entry for the forms layer: sets up gtest and the application, turns GLib warnings and
 * criticals into aborts, and offers helpers that pump GTK events until a condition holds or the
 * queue is empty.
 */
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include "Forms.h"
#include "TestForms.h"

bool WaitUntil(const std::function<bool()>& condition, int timeout_ms) {
  gint64 deadline = g_get_monotonic_time() + gint64(timeout_ms) * 1000;
  while (!condition()) {
    if (g_get_monotonic_time() > deadline) return false;
    if (gtk_events_pending()) gtk_main_iteration();
    else g_usleep(1000);
  }
  return true;
}

void Settle() {
  gdk_display_sync(gdk_display_get_default());
  while (gtk_events_pending()) gtk_main_iteration();
}

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  Application->Initialize(argc, argv);
  // A toolkit warning is a fault of the layer.
  g_log_set_always_fatal(GLogLevelFlags(G_LOG_LEVEL_WARNING | G_LOG_LEVEL_CRITICAL));
  return RUN_ALL_TESTS();
}
