#pragma once
#include <gtk/gtk.h>

// Makes every image of the stored ICO file at the resource path a size of the window icon, for
// the windows on screen and those still to come. A program without an icon keeps the toolkit's.
void SetApplicationIcon(const char* resource_path);

// The same, once `window` (not yet shown) has drawn itself for the first time: decoding the
// icon does not hold up the first picture of the program.
void SetApplicationIconAfterFirstPaint(GtkWidget* window, const char* resource_path);
