// Reads requests from stdin, one a line, and answers each on one line:
//   "f HEX"  -> FloatToStr(x) FloatToStrF(x, ffFixed, 15, 2) HEX(StrToFloat(FloatToStr(x)))
//   "p TEXT" -> HEX(StrToFloat(TEXT)) or ERR
// where HEX is the double's 64 bits in hexadecimal.
#include <bit>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <string>

#include "NumberText.h"

namespace {

std::string hex(double value) {
    char buf[17];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, std::bit_cast<std::uint64_t>(value), 16);
    return std::string(buf, end);
}

bool readLine(std::string& line) {
    line.clear();
    int c;
    while ((c = getchar_unlocked()) != EOF && c != '\n') line += static_cast<char>(c);
    return c != EOF || !line.empty();
}

}  // namespace

int main() {
    std::string line;
    std::string out;
    while (readLine(line)) {
        std::string arg = line.substr(2);
        if (line[0] == 'f') {
            std::uint64_t pattern = 0;
            std::from_chars(arg.data(), arg.data() + arg.size(), pattern, 16);
            double x = std::bit_cast<double>(pattern);
            std::string general = FloatToStr(x);
            out = general + ' ' + FloatToStrF(x, ffFixed, 15, 2) + ' ' + hex(StrToFloat(general));
        } else {
            try {
                out = hex(StrToFloat(arg));
            } catch (const EConvertError&) {
                out = "ERR";
            }
        }
        out += '\n';
        std::fwrite(out.data(), 1, out.size(), stdout);
    }
    return 0;
}
