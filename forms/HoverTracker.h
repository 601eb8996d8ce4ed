#pragma once
// Mouse enter and leave of controls, labels and pictures included, which GTK 2 gives no events.
void InstallHoverTracker();
// Drops the tracker's memory of controls, before their windows are destroyed.
void ForgetHoveredControls();
