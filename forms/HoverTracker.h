#pragma once
// Mouse enter and leave of controls, labels and pictures included, which GTK 2 gives no events.
void InstallHoverTracker();
class TControl;
// Drops the tracker's memory of a control that is going away.
void ForgetHoveredControl(const TControl* control);
