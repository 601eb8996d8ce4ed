#include "NumberText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <string_view>
#include <system_error>

// Only std::from_chars / std::to_chars do the conversions: they ignore the
// locale and are exact. Everything here around them is grammar and layout.

namespace {

constexpr std::size_t kMaxTextLength = 255;
// Any decimal exponent past this is far outside the double range, so clamping
// keeps texts like "1e99999999999" from overflowing our arithmetic.
constexpr long kExponentClamp = 100000;
// A double's exact decimal expansion has at most 767 significant digits.
constexpr int kExactPrecision = 766;

[[noreturn]] void throwInvalid(const std::string& text) {
    throw EConvertError("\"" + text + "\" is an invalid float");
}

void appendInt(std::string& out, long value) {
    char buf[24];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
    out.append(buf, end);
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

bool equalsIgnoringCase(std::string_view text, std::string_view word) {
    if (text.size() != word.size()) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != word[i]) return false;
    }
    return true;
}

// Parses the trimmed text; nullopt when it is not a number.
std::optional<double> parseNumber(std::string_view s) {
    std::size_t i = 0;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';

    std::string_view word = s.substr(i);
    if (equalsIgnoringCase(word, "inf"))
        return negative ? -std::numeric_limits<double>::infinity()
                        : std::numeric_limits<double>::infinity();
    if (equalsIgnoringCase(word, "nan")) return std::numeric_limits<double>::quiet_NaN();

    std::string digits;  // significant digits, leading zeros dropped
    long fractionDigits = 0;
    bool seenPoint = false;
    for (; i < s.size(); ++i) {
        if (isDigit(s[i])) {
            if (seenPoint) ++fractionDigits;
            if (!digits.empty() || s[i] != '0') digits += s[i];
        } else if (s[i] == '.' && !seenPoint) {
            seenPoint = true;
        } else {
            break;
        }
    }

    long exponent = 0;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        if (++i == s.size()) return std::nullopt;  // "1e"; "1e+" counts as exponent 0
        bool negativeExponent = false;
        if (s[i] == '+' || s[i] == '-') negativeExponent = s[i++] == '-';
        for (; i < s.size() && isDigit(s[i]); ++i)
            exponent = std::min(exponent * 10 + (s[i] - '0'), kExponentClamp);
        if (negativeExponent) exponent = -exponent;
    }
    if (i != s.size()) return std::nullopt;

    double value = 0.0;
    if (!digits.empty()) {
        long scale = exponent - fractionDigits;  // value = digits * 10^scale
        long magnitude = scale + static_cast<long>(digits.size()) - 1;
        if (magnitude > 400) {
            value = std::numeric_limits<double>::infinity();
        } else if (magnitude >= -400) {
            digits += 'e';
            appendInt(digits, scale);
            auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
            if (ec == std::errc::result_out_of_range)
                value = magnitude > 0 ? std::numeric_limits<double>::infinity() : 0.0;
            else if (ec != std::errc() || end != digits.data() + digits.size())
                return std::nullopt;
        }
    }
    return negative ? -value : value;
}

// A positive finite value as digits d0 d1 d2 ... meaning d0.d1d2... * 10^exponent.
struct DecimalDigits {
    std::string digits;
    int exponent = 0;
};

// Writes `precision` + 1 significant digits, rounded by to_chars.
DecimalDigits scientificDigits(double value, int precision) {
    char buf[kExactPrecision + 16];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific,
                                   precision);
    char* mark = std::find(buf, end, 'e');
    DecimalDigits d;
    d.digits.assign(1, buf[0]);
    if (mark - buf > 2) d.digits.append(buf + 2, mark);
    const char* exponentText = mark + 1;
    if (*exponentText == '+') ++exponentText;
    std::from_chars(exponentText, static_cast<const char*>(end), d.exponent);
    return d;
}

// The first `needed` digits of the exact expansion (fewer if it ends sooner).
// A short to_chars rounding is tried first: when its guard digits are not all
// zero, no rounding carry reached the digits we keep, so they are exact.
DecimalDigits exactDigits(double value, int needed) {
    constexpr int kGuard = 8;
    if (needed + kGuard < kExactPrecision) {
        DecimalDigits d = scientificDigits(value, needed + kGuard - 1);
        auto guard = d.digits.begin() + needed;
        if (std::any_of(guard, d.digits.end(), [](char c) { return c != '0'; })) {
            d.digits.erase(guard, d.digits.end());
            return d;
        }
    }
    return scientificDigits(value, kExactPrecision);
}

// Keeps `count` (>= 1) significant digits; a remainder of half a unit or more
// rounds up in magnitude.
void roundHalfUp(DecimalDigits& d, std::size_t count) {
    if (d.digits.size() <= count) return;
    bool up = d.digits[count] >= '5';
    d.digits.resize(count);
    if (!up) return;
    for (std::size_t i = count; i-- > 0;) {
        if (d.digits[i] != '9') {
            ++d.digits[i];
            return;
        }
        d.digits[i] = '0';
    }
    d.digits.insert(d.digits.begin(), '1');
    d.digits.pop_back();
    ++d.exponent;
}

// The digit standing for 10^power.
char digitAt(const DecimalDigits& d, long power) {
    long index = d.exponent - power;
    return index >= 0 && index < static_cast<long>(d.digits.size()) ? d.digits[index] : '0';
}

std::string specialText(double value) {
    if (std::isnan(value)) return "Nan";
    return value > 0 ? "+Inf" : "-Inf";
}

std::string fixedText(double value, int decimals) {
    if (!std::isfinite(value)) return specialText(value);
    decimals = std::max(decimals, 0);
    DecimalDigits d;
    if (value != 0) {
        int exponent = scientificDigits(std::fabs(value), 0).exponent;
        // to_chars may have rounded up into the next power of ten; one spare
        // digit covers that.
        long count = static_cast<long>(exponent) + 1 + decimals;
        d = exactDigits(std::fabs(value), static_cast<int>(std::max(count, 0L)) + 2);
        count = d.exponent + 1L + decimals;
        if (count > 0) {
            roundHalfUp(d, static_cast<std::size_t>(count));
        } else if (count == 0 && d.digits[0] >= '5') {
            d.digits = "1";
            ++d.exponent;
        } else {
            d.digits.clear();
        }
    }
    std::string out;
    for (long power = std::max(d.exponent, 0); power >= 0; --power) out += digitAt(d, power);
    if (decimals > 0) out += '.';
    for (long power = -1; power >= -decimals; --power) out += digitAt(d, power);
    bool nonZero = std::any_of(out.begin(), out.end(), [](char c) { return c > '0'; });
    return std::signbit(value) && nonZero ? "-" + out : out;
}

}  // namespace

double StrToFloat(const std::string& text) {
    if (text.find(',') == std::string::npos) {
        std::size_t begin = 0;
        std::size_t end = text.size();
        while (begin < end && static_cast<unsigned char>(text[begin]) <= 32) ++begin;
        while (end > begin && static_cast<unsigned char>(text[end - 1]) <= 32) --end;
        std::string_view trimmed(text.data() + begin, end - begin);
        if (!trimmed.empty() && trimmed.size() <= kMaxTextLength) {
            if (auto value = parseNumber(trimmed)) return *value;
        }
    }
    throwInvalid(text);
}

std::string FloatToStr(double value) {
    if (!std::isfinite(value)) return specialText(value);
    if (value == 0) return "0";
    constexpr std::size_t kSignificant = 15;
    DecimalDigits d = exactDigits(std::fabs(value), kSignificant + 1);
    roundHalfUp(d, kSignificant);
    while (d.digits.size() > 1 && d.digits.back() == '0') d.digits.pop_back();

    std::string out = value < 0 ? "-" : "";
    const std::string& digits = d.digits;
    const int x = d.exponent;
    if (x >= 0 && x <= 14) {
        std::size_t integerDigits = static_cast<std::size_t>(x) + 1;
        out += digits.substr(0, integerDigits);
        if (digits.size() > integerDigits)
            out += "." + digits.substr(integerDigits);
        else
            out.append(integerDigits - digits.size(), '0');
    } else if (x < 0 && x >= -5) {
        out += "0.";
        out.append(static_cast<std::size_t>(-x - 1), '0');
        out += digits;
    } else {
        out += digits[0];
        if (digits.size() > 1) out += "." + digits.substr(1);
        out += 'E';
        appendInt(out, x);
    }
    return out;
}

std::string FloatToStrF(double value, TFloatFormat format, int /*precision*/, int digits) {
    switch (format) {
    case ffGeneral:
        return FloatToStr(value);
    case ffFixed:
        return fixedText(value, digits);
    default:
        throw std::invalid_argument("FloatToStrF: only ffGeneral and ffFixed are supported");
    }
}

std::string IntToStr(int value) {
    std::string out;
    appendInt(out, value);
    return out;
}
