#pragma once
// Makes every image of the stored ICO file at the resource path a size of the default window
// icon. A program without an icon keeps the toolkit's.
void SetApplicationIcon(const char* resource_path);
