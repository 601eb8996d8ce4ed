// Arbitrary bytes as number text: whatever parses must format, parse back to
// the same text, and write in fixed notation without fault.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "NumberText.h"

namespace {

void checkFormatting(double x) {
    std::string shown = FloatToStr(x);
    double back = StrToFloat(shown);  // our own text must always parse
    // Near the largest double the 15-digit text lies past it and reads as
    // infinity; that is the one way the round trip may change the text.
    bool overflows = std::isinf(back) && std::isfinite(x) &&
                     (shown == "1.79769313486232E308" || shown == "-1.79769313486232E308");
    if (std::isnan(x) ? !std::isnan(back) : FloatToStr(back) != shown && !overflows) std::abort();
    for (int digits : {0, 2, 9}) {
        std::string fixed = FloatToStrF(x, ffFixed, 15, digits);
        if (fixed.size() <= 255) StrToFloat(fixed);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == sizeof(double)) {  // also every bit pattern, subnormals and NaNs included
        double pattern;
        std::memcpy(&pattern, data, sizeof pattern);
        checkFormatting(pattern);
    }
    double x;
    try {
        x = StrToFloat(std::string(reinterpret_cast<const char*>(data), size));
    } catch (const EConvertError&) {
        return 0;
    }
    checkFormatting(x);
    return 0;
}
