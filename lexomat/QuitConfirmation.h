#pragma once
#include <string_view>

inline constexpr std::string_view kQuitQuestion =
    "Weet u zeker, dat u wilt stoppen met De Lexomat?";

// "Afsluiten" of every window that offers it: asks, and ends the program on Yes.
void ConfirmQuit();
