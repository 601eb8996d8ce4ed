#pragma once
// Reading a window's X properties that GDK 2 offers no reader for.

// The first 32-bit item of the window's property `name` of type `type` ("CARDINAL", "WM_STATE"),
// or `fallback` when the window has none.
unsigned long Card32Property(unsigned long window, const char* name, const char* type,
                             unsigned long fallback);
