#include "ModalScope.h"

#include <X11/extensions/Xrandr.h>
#include <gdk/gdkx.h>

#include <algorithm>

#include "Toolkit.h"
#include "Workspace.h"
#include "XProperty.h"

namespace {

std::vector<ModalScope*> scopes;

// How long a bridge may take to let go of a withdrawn window.
const unsigned kWithdrawMs = 500;

bool Iconified(GtkWidget* window) {
  GdkWindow* gdk_window = gtk_widget_get_window(window);
  return gdk_window && (gdk_window_get_state(gdk_window) & GDK_WINDOW_STATE_ICONIFIED);
}

bool Contains(const std::vector<GtkWidget*>& windows, GtkWidget* window) {
  return std::find(windows.begin(), windows.end(), window) != windows.end();
}

bool IconifyChanged(const GdkEventWindowState* event) {
  return event->changed_mask & GDK_WINDOW_STATE_ICONIFIED;
}

bool NowIconified(const GdkEventWindowState* event) {
  return event->new_window_state & GDK_WINDOW_STATE_ICONIFIED;
}

// The window the manager has active is one of the program's, or none is. GDK hands out
// another program's window as a foreign one.
bool NoOtherProgramActive() {
  GdkWindow* active = gdk_screen_get_active_window(gdk_screen_get_default());
  if (!active) return true;
  bool ours = gdk_window_get_window_type(active) != GDK_WINDOW_FOREIGN;
  g_object_unref(active);
  return ours;
}

// The X server of a Wayland compositor (XWayland) names its outputs after itself; GDK 2 does
// not tell output names, so they are asked for here.
bool UnderCompositorBridge() {
  static const bool bridged = [] {
    Display* display = GDK_DISPLAY_XDISPLAY(gdk_display_get_default());
    int event_base, error_base;
    if (!XRRQueryExtension(display, &event_base, &error_base)) return false;
    XRRScreenResources* resources =
        XRRGetScreenResourcesCurrent(display, gdk_x11_get_default_root_xwindow());
    if (!resources) return false;
    bool xwayland = false;
    for (int i = 0; i < resources->noutput && !xwayland; ++i) {
      XRROutputInfo* output = XRRGetOutputInfo(display, resources, resources->outputs[i]);
      xwayland = output && g_str_has_prefix(output->name, "XWAYLAND");
      if (output) XRRFreeOutputInfo(output);
    }
    XRRFreeScreenResources(resources);
    return xwayland;
  }();
  return bridged;
}

// Whether the event tells that the manager has let go of the window: its WM_STATE gone or
// Withdrawn.
bool Withdrawn(const XEvent* event, GtkWidget* window) {
  const XPropertyEvent& property = event->xproperty;
  GdkWindow* gdk_window = gtk_widget_get_window(window);
  if (event->type != PropertyNotify || !gdk_window ||
      property.window != GDK_WINDOW_XID(gdk_window) ||
      property.atom != gdk_x11_get_xatom_by_name("WM_STATE"))
    return false;
  return property.state == PropertyDelete ||
         Card32Property(property.window, "WM_STATE", "WM_STATE", NormalState) == WithdrawnState;
}

}  // namespace

struct ModalSignals {
  static gboolean ModalState(GtkWidget*, GdkEventWindowState* event, gpointer scope) {
    static_cast<ModalScope*>(scope)->ModalStateChanged(event);
    return FALSE;
  }
  static gboolean BlockedState(GtkWidget* window, GdkEventWindowState* event, gpointer scope) {
    static_cast<ModalScope*>(scope)->BlockedStateChanged(window, event);
    return FALSE;
  }
  static gboolean BlockedFocus(GtkWidget* window, GdkEventFocus*, gpointer scope) {
    static_cast<ModalScope*>(scope)->BlockedFocused(window);
    return FALSE;
  }
  static GdkFilterReturn Property(GdkXEvent* xevent, GdkEvent*, gpointer scope) {
    static_cast<ModalScope*>(scope)->PropertyChanged(static_cast<XEvent*>(xevent));
    return GDK_FILTER_CONTINUE;
  }
  static gboolean Remap(gpointer scope) {
    static_cast<ModalScope*>(scope)->MapAgain();
    return FALSE;
  }
  static gboolean HandOff(gpointer scope) {
    static_cast<ModalScope*>(scope)->HandOff();
    return FALSE;
  }
  static gboolean Settle(gpointer scope) {
    static_cast<ModalScope*>(scope)->Settle();
    return FALSE;
  }
};

ModalScope::ModalScope(GtkWindow* window, GtkWindow* owner) : window_(window) {
  GList* toplevels = gtk_window_list_toplevels();
  for (GList* item = toplevels; item; item = item->next) {
    GtkWidget* other = GTK_WIDGET(item->data);
    // Menus and other popups are windows too, but no manager stacks them.
    if (other == GTK_WIDGET(window) || !gtk_widget_get_visible(other) ||
        gtk_window_get_window_type(GTK_WINDOW(other)) != GTK_WINDOW_TOPLEVEL)
      continue;
    blocked_.push_back(GTK_WIDGET(g_object_ref(other)));
    Watch(other, "window-state-event", G_CALLBACK(ModalSignals::BlockedState));
    Watch(other, "focus-in-event", G_CALLBACK(ModalSignals::BlockedFocus));
  }
  g_list_free(toplevels);
  Watch(GTK_WIDGET(window), "window-state-event", G_CALLBACK(ModalSignals::ModalState));
  Workspace::WatchCurrent();
  gdk_window_add_filter(nullptr, ModalSignals::Property, this);

  gtk_window_set_type_hint(window, GDK_WINDOW_TYPE_HINT_DIALOG);
  gtk_window_set_modal(window, TRUE);
  gtk_widget_realize(GTK_WIDGET(window));
  GdkWindow* gdk_window = gtk_widget_get_window(GTK_WIDGET(window));
  if (UnderCompositorBridge() && owner && Contains(blocked_, GTK_WIDGET(owner))) {
    // The bridge takes a parent only from a window it manages.
    bridged_ = true;
    gdk_window_set_transient_for(gdk_window, gtk_widget_get_window(GTK_WIDGET(owner)));
  } else {
    // GDK puts every window of the program in one group; the root as the transient parent
    // makes the window transient for that whole group.
    gulong root = gdk_x11_get_default_root_xwindow();
    gdk_property_change(gdk_window, gdk_atom_intern_static_string("WM_TRANSIENT_FOR"),
                        gdk_atom_intern_static_string("WINDOW"), 32, GDK_PROP_MODE_REPLACE,
                        reinterpret_cast<const guchar*>(&root), 1);
  }
  scopes.push_back(this);
}

ModalScope::~ModalScope() {
  scopes.erase(std::find(scopes.begin(), scopes.end(), this));
  for (unsigned source : {handoff_, settle_, remap_})
    if (source) g_source_remove(source);
  gdk_window_remove_filter(nullptr, ModalSignals::Property, this);
  for (auto [widget, handler] : handlers_) g_signal_handler_disconnect(widget, handler);
  for (GtkWidget* window : blocked_) g_object_unref(window);
  gdk_property_delete(gtk_widget_get_window(GTK_WIDGET(window_)),
                      gdk_atom_intern_static_string("WM_TRANSIENT_FOR"));
  gtk_window_set_modal(window_, FALSE);
  gtk_window_set_type_hint(window_, GDK_WINDOW_TYPE_HINT_NORMAL);
}

void ModalScope::Watch(GtkWidget* widget, const char* signal, void (*handler)()) {
  handlers_.emplace_back(widget, g_signal_connect(widget, signal, handler, this));
}

// After the events that came before: a manager's answer to one request can take several events.
void ModalScope::Later(unsigned& source, int (*step)(void*), unsigned ms) {
  if (!source) source = g_timeout_add_full(G_PRIORITY_LOW, ms, step, this, nullptr);
}

bool ModalScope::Innermost() const { return !scopes.empty() && scopes.back() == this; }

// Activating a window on another workspace takes the user there, so the window is first
// brought to the workspace on screen and activated once it is there.
// Now, not the time of the program's last input: the activation that this answers came
// through the manager, and a manager refuses a request older than its own last activation.
void ModalScope::Present() {
  if (!Workspace::OnCurrent(GTK_WIDGET(window_))) {
    present_on_arrival_ = true;
    Workspace::BringToCurrent(GTK_WIDGET(window_));
    return;
  }
  present_on_arrival_ = false;
  GdkWindow* gdk_window = gtk_widget_get_window(GTK_WIDGET(window_));
  if (Iconified(GTK_WIDGET(window_))) gtk_window_deiconify(window_);
  gtk_window_present_with_time(window_, gdk_x11_get_server_time(gdk_window));
}

// The bridge reads a window's parent only when the window is mapped, and puts a newly mapped
// window in front with the focus. The window is mapped again once the bridge has let go of it
// (ICCCM's withdrawal); mapped at once, weston kept a stale copy on screen. GTK keeps the window
// mapped as far as it knows.
void ModalScope::MapOver(GtkWidget* blocked) {
  GdkWindow* gdk_window = gtk_widget_get_window(GTK_WIDGET(window_));
  gdk_window_set_transient_for(gdk_window, gtk_widget_get_window(blocked));
  if (remap_) return;
  gdk_window_withdraw(gdk_window);
  Later(remap_, ModalSignals::Remap, kWithdrawMs);
}

// Ends the wait, whether the bridge let go of the window or the wait ran out.
void ModalScope::MapAgain() {
  remap_ = 0;
  gdk_window_show(gtk_widget_get_window(GTK_WIDGET(window_)));
}

void ModalScope::PropertyChanged(const XEvent* event) {
  if (Workspace::Changed(event)) WorkspacesChanged();
  if (remap_ && Withdrawn(event, GTK_WIDGET(window_))) {
    g_source_remove(remap_);
    MapAgain();
  }
}

void ModalScope::ModalStateChanged(const GdkEventWindowState* event) {
  if (!Innermost() || !IconifyChanged(event)) return;
  // GDK reports a minimised window as iconified, not one that a workspace switch hid.
  if (NowIconified(event)) {
    for (GtkWidget* blocked : blocked_) {
      if (Iconified(blocked) || Contains(minimised_along_, blocked)) continue;
      minimised_along_.push_back(blocked);
      gtk_window_iconify(GTK_WINDOW(blocked));
    }
    return;
  }
  std::vector<GtkWidget*> along;
  along.swap(minimised_along_);
  // Managers differ on a window restored on another workspace: some bring it here, some leave
  // it minimised. It stays minimised until the user turns to it.
  for (GtkWidget* blocked : along)
    if (Workspace::OnCurrent(blocked)) gtk_window_deiconify(GTK_WINDOW(blocked));
  Present();
}

void ModalScope::BlockedStateChanged(GtkWidget* blocked, const GdkEventWindowState* event) {
  if (!Innermost() || !IconifyChanged(event) || NowIconified(event)) return;
  std::erase(minimised_along_, blocked);
  Present();
}

// A manager minimising the modal window may hand the focus to a blocked window before it
// reports the minimising; so the activation is handed on only once a blocked window has held
// it for a moment, after the events that came before, and the modal window is still up.
void ModalScope::BlockedFocused(GtkWidget* blocked) {
  if (!Innermost() || Contains(minimised_along_, blocked) || handoff_) return;
  handoff_from_ = blocked;
  Later(handoff_, ModalSignals::HandOff);
}

void ModalScope::HandOff() {
  handoff_ = 0;
  if (!Innermost() || Iconified(GTK_WIDGET(window_)) || Contains(minimised_along_, handoff_from_) ||
      !gtk_window_is_active(GTK_WINDOW(handoff_from_)))
    return;
  if (bridged_) MapOver(handoff_from_);
  else Present();
}

void ModalScope::WorkspacesChanged() {
  if (Innermost()) Later(settle_, ModalSignals::Settle);
}

// A blocked window on the workspace on screen brings the modal window there; it takes the
// activation too unless another program has it.
void ModalScope::Settle() {
  settle_ = 0;
  if (!Innermost()) return;
  GtkWidget* modal = GTK_WIDGET(window_);
  if (Workspace::OnCurrent(modal)) {
    if (present_on_arrival_) Present();
    return;
  }
  bool faced = std::any_of(blocked_.begin(), blocked_.end(), [](GtkWidget* blocked) {
    return Workspace::OnCurrent(blocked) && !Iconified(blocked);
  });
  if (!faced) return;
  if (NoOtherProgramActive()) Present();
  else Workspace::BringToCurrent(modal);
}
