#pragma once
#include <utility>
#include <vector>

typedef struct _GtkWidget GtkWidget;
typedef struct _GtkWindow GtkWindow;
typedef struct _GdkEventWindowState GdkEventWindowState;
typedef union _XEvent XEvent;

// While alive, `window` is the program's modal window: a modal loop blocks every other window of
// the program, so it must stay in front of all of them, whatever the window manager does.
// - It is transient for the program's whole window group (WM_TRANSIENT_FOR naming the root),
//   which managers keep above every window of the group, not above one owner only.
// - A blocked window that becomes active hands the activation on to it, for managers that let
//   a click raise and focus a blocked window.
// - Minimised, it takes the windows it blocks along, and comes back with them: the program is
//   never left waiting on a window out of sight. A blocked window restored on its own brings
//   it back in front.
// - Wherever the user faces a blocked window (on the workspace on screen), it is brought to
//   that workspace; it is never activated on another one, which would take the user there.
// - Under a Wayland compositor's X bridge, which knows no group transients and ignores
//   activation requests, it is transient for the blocked window it was opened over, and mapped
//   anew over any other blocked window that takes the activation.
// Create it before the window is shown; end it once the window is hidden, before it is destroyed.
// Scopes nest: the innermost one is the modal window, and it blocks the outer ones.
class ModalScope {
public:
  // `owner`: the window the modal window opens over, if any.
  ModalScope(GtkWindow* window, GtkWindow* owner);
  ~ModalScope();
  ModalScope(const ModalScope&) = delete;
  ModalScope& operator=(const ModalScope&) = delete;

private:
  bool Innermost() const;
  void Present();
  void MapOver(GtkWidget* blocked);
  void PropertyChanged(const XEvent* event);
  void MapAgain();
  void Watch(GtkWidget* widget, const char* signal, void (*handler)());
  void ModalStateChanged(const GdkEventWindowState* event);
  void BlockedStateChanged(GtkWidget* blocked, const GdkEventWindowState* event);
  void BlockedFocused(GtkWidget* blocked);
  void HandOff();
  void WorkspacesChanged();
  void Settle();
  void Later(unsigned& source, int (*step)(void*), unsigned ms = kSettleMs);
  static const unsigned kSettleMs = 30;
  friend struct ModalSignals;

  GtkWindow* window_;
  std::vector<GtkWidget*> blocked_;
  std::vector<std::pair<GtkWidget*, unsigned long>> handlers_;
  // The blocked windows minimised because the modal window was: they come back with it.
  std::vector<GtkWidget*> minimised_along_;
  // A blocked window that took the activation, waiting to hand it on.
  GtkWidget* handoff_from_ = nullptr;
  unsigned handoff_ = 0;
  // A look at the workspaces, once the manager has done what it does with a change.
  unsigned settle_ = 0;
  // Sent to the workspace on screen to be activated there once it has arrived.
  bool present_on_arrival_ = false;
  // Under a compositor's bridge it is transient for one blocked window at a time; `remap_` is
  // the wait for the bridge to let go of it before it is mapped over another.
  bool bridged_ = false;
  unsigned remap_ = 0;
};
