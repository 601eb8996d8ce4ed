#include "Workspace.h"

#include <X11/Xatom.h>
#include <gdk/gdkx.h>
#include <gtk/gtk.h>

namespace {

const unsigned long kAllWorkspaces = 0xFFFFFFFF;

// A CARDINAL property, or `fallback` when the window has none.
unsigned long Cardinal(Window window, const char* name, unsigned long fallback) {
  Atom type;
  int format;
  unsigned long items, after;
  unsigned char* data = nullptr;
  gdk_error_trap_push();
  int status = XGetWindowProperty(GDK_DISPLAY_XDISPLAY(gdk_display_get_default()), window,
                                  gdk_x11_get_xatom_by_name(name), 0, 1, False, XA_CARDINAL, &type,
                                  &format, &items, &after, &data);
  gdk_error_trap_pop();
  unsigned long value = fallback;
  if (status == Success && data && format == 32 && items == 1)
    value = *reinterpret_cast<unsigned long*>(data) & 0xFFFFFFFF;
  if (data) XFree(data);
  return value;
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
  if (!XGetWindowAttributes(display, root, &attributes) ||
      (attributes.your_event_mask & PropertyChangeMask))
    return;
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
