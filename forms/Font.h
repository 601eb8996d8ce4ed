#pragma once
#include <string>

#include "Color.h"

// A font as a window description gives it. Height < 0 is the character height in pixels,
// 0 the toolkit's default size; an empty name is the toolkit's default face.
struct FontSpec {
  std::string name;
  int height = 0;
  bool bold = false;
  bool italic = false;
  bool underline = false;
  bool strike_out = false;
  TColor color = clDefault;  // clDefault: the theme's own text colours

  bool IsDefault() const {
    return name.empty() && height == 0 && !bold && !italic && !underline && !strike_out;
  }
};
