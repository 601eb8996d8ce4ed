/*
 * Reads one 32-bit item of an X window property under a GDK error trap, so a window that is gone
 * yields the fallback rather than an X error.
 */
#include "XProperty.h"

#include <gdk/gdkx.h>

unsigned long Card32Property(unsigned long window, const char* name, const char* type,
                             unsigned long fallback) {
  Atom actual_type;
  int format;
  unsigned long items, after;
  unsigned char* data = nullptr;
  gdk_error_trap_push();
  int status = XGetWindowProperty(GDK_DISPLAY_XDISPLAY(gdk_display_get_default()), window,
                                  gdk_x11_get_xatom_by_name(name), 0, 1, False,
                                  gdk_x11_get_xatom_by_name(type), &actual_type, &format, &items,
                                  &after, &data);
  gdk_error_trap_pop();
  unsigned long value = fallback;
  if (status == Success && data && format == 32 && items == 1)
    value = *reinterpret_cast<unsigned long*>(data) & 0xFFFFFFFF;
  if (data) XFree(data);
  return value;
}
