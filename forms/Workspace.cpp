/*
 * Tells whether top-level windows are on the workspace on screen and watches for that to change,
 * reading the EWMH properties the window manager keeps on the root and on each window.
 * WatchCurrent has to run before Changed can see a switch of workspace, since X reports property
 * changes only to clients that selected them.
 */
#include "Workspace.h"

#include <gdk/gdkx.h>
#include <gtk/gtk.h>

#include "XProperty.h"

namespace {

// EWMH's value for a window on every workspace; it is also the fallback for a missing property, so
// a manager without workspaces makes every window count as on screen.
const unsigned long kAllWorkspaces = 0xFFFFFFFF;

// A CARDINAL property, or `fallback` when the window has none.
unsigned long Cardinal(Window window, const char* name, unsigned long fallback) {
  return Card32Property(window, name, "CARDINAL", fallback);
}

}  // namespace

namespace Workspace {

bool OnCurrent(GtkWidget* window) {
  GdkWindow* gdk_window = gtk_widget_get_window(window);
  if (!gdk_window) return true;
  unsigned long current =
      Cardinal(gdk_x11_get_default_root_xwindow(), "_NET_CURRENT_DESKTOP", kAllWorkspaces);
  unsigned long own = Cardinal(GDK_WINDOW_XID(gdk_window), "_NET_WM_DESKTOP", kAllWorkspaces);
  return current == kAllWorkspaces || own == kAllWorkspaces || own == current;
}

void BringToCurrent(GtkWidget* window) {
  if (GdkWindow* gdk_window = gtk_widget_get_window(window))
    gdk_x11_window_move_to_current_desktop(gdk_window);
}

// GDK keeps the root's event selection for itself; this adds to it.
void WatchCurrent() {
  Display* display = GDK_DISPLAY_XDISPLAY(gdk_display_get_default());
  Window root = gdk_x11_get_default_root_xwindow();
  XWindowAttributes attributes;
  // With property changes already selected, or the root's attributes unreadable, the selection is
  // left as it is.
  if (!XGetWindowAttributes(display, root, &attributes) ||
      (attributes.your_event_mask & PropertyChangeMask))
    return;
  // XSelectInput replaces this client's whole mask on the root, so GDK's bits are kept by or-ing
  // the new one in.
  XSelectInput(display, root, attributes.your_event_mask | PropertyChangeMask);
}

bool Changed(const XEvent* event) {
  if (event->type != PropertyNotify) return false;
  const XPropertyEvent& property = event->xproperty;
  if (property.window == gdk_x11_get_default_root_xwindow())
    return property.atom == gdk_x11_get_xatom_by_name("_NET_CURRENT_DESKTOP");
  return property.atom == gdk_x11_get_xatom_by_name("_NET_WM_DESKTOP");
}

}  // namespace Workspace
