#pragma once

#include <stdexcept>
#include <string>

// Number text with fixed separators: "." is the decimal point and "," the
// thousands separator whatever the user's locale, since GTK sets the locale at
// start-up and these texts must read the same everywhere.

class EConvertError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

enum TFloatFormat { ffGeneral, ffExponent, ffFixed, ffNumber, ffCurrency };

// Throws EConvertError when the text is not a number.
double StrToFloat(const std::string& text);

// General format, 15 significant digits.
std::string FloatToStr(double value);

// ffFixed: `digits` decimals. ffGeneral: as FloatToStr. Other formats throw
// std::invalid_argument.
std::string FloatToStrF(double value, TFloatFormat format, int precision, int digits);

std::string IntToStr(int value);
