#pragma once
// Workspaces as the window manager publishes them. Without a manager that has workspaces,
// every window counts as on the one on screen.
typedef struct _GtkWidget GtkWidget;
typedef union _XEvent XEvent;

namespace Workspace {

// Whether a top-level window is on the workspace on screen, or on every workspace; a window
// not yet realised or managed counts as on screen.
bool OnCurrent(GtkWidget* window);
// Asks the manager to move the window to the workspace on screen.
void BringToCurrent(GtkWidget* window);
// Reports, from now on, a change of the workspace on screen as an X event.
void WatchCurrent();
// Whether an X event tells of a change of the workspace on screen or of a window's workspace.
bool Changed(const XEvent* event);

}  // namespace Workspace
