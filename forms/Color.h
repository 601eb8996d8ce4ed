/*
 * Colour values as 32-bit constants: plain colours keep red in the low byte, theme colours set the
 * top bit over an index, and clNone and clDefault sit outside both ranges as markers.
 */
#pragma once
#include <cstdint>

// Colours are 0x00BBGGRR; 0x80000000 | index names a colour of the desktop theme.
using TColor = std::uint32_t;

constexpr TColor clBlack = 0x000000;
constexpr TColor clRed = 0x0000FF;
constexpr TColor clLime = 0x00FF00;
constexpr TColor clBlue = 0xFF0000;
constexpr TColor clWhite = 0xFFFFFF;
constexpr TColor clNone = 0x1FFFFFFF;
constexpr TColor clDefault = 0x20000000;

constexpr TColor clSystemColor = 0x80000000;
constexpr TColor clActiveCaption = clSystemColor | 2;
constexpr TColor clWindow = clSystemColor | 5;
constexpr TColor clWindowText = clSystemColor | 8;
constexpr TColor clActiveBorder = clSystemColor | 10;
constexpr TColor clBtnFace = clSystemColor | 15;
