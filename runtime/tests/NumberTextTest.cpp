/*
 * Tests the locale-independent number text routines through their public calls: parse-then-format
 * round trips, exact bit patterns of parsed values, rejected texts, fixed-decimal output and
 * integer text. The helpers show and calc chain StrToFloat into FloatToStr, so one expected string
 * checks both directions, while bits compares raw patterns where == cannot tell 0.0 from -0.0.
 */
#include "NumberText.h"

#include <bit>
#include <climits>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>

#include <gtest/gtest.h>

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

std::string show(const std::string& text) { return FloatToStr(StrToFloat(text)); }

std::string calc(const std::string& a, char op, const std::string& b) {
    double x = StrToFloat(a);
    double y = StrToFloat(b);
    switch (op) {
    case '+': return FloatToStr(x + y);
    case '-': return FloatToStr(x - y);
    case '*': return FloatToStr(x * y);
    // Any operator other than +, - or * divides.
    default: return FloatToStr(x / y);
    }
}

std::uint64_t bits(double value) { return std::bit_cast<std::uint64_t>(value); }

// A comma-decimal locale must change nothing; this checks the locale run is real.
TEST(NumberTextLocale, RequestedLocaleIsInForce) {
    // Runs only when the environment names the expected decimal point, so a run under a comma
    // locale proves that locale really took effect for the other tests.
    const char* expected = std::getenv("EXPECT_DECIMAL_POINT");
    if (expected == nullptr) GTEST_SKIP() << "no locale requested";
    EXPECT_STREQ(std::localeconv()->decimal_point, expected);
}

struct CalcCase {
    const char* a;
    char op;
    const char* b;
    const char* result;
};

TEST(NumberText, CalculatorResults) {
    // For example, 1/3 keeps 15 significant digits; -0 + -0 is -0.0, which FloatToStr writes as 0;
    // 1E308 * 10 overflows to +Inf; and inf - inf is NaN, written Nan.
    const CalcCase cases[] = {
        {"1", '/', "3", "0.333333333333333"},
        {"2", '/', "3", "0.666666666666667"},
        {"10", '/', "4", "2.5"},
        {"0.1", '+', "0.2", "0.3"},
        {"  5 ", '+', "1", "6"},
        {"\t5", '+', "1\t", "6"},
        {"5.", '+', ".5", "5.5"},
        {"+5", '-', "-5", "10"},
        {"-0", '+', "-0", "0"},
        {"1", '/', "inf", "0"},
        {"1E308", '*', "10", "+Inf"},
        {"inf", '-', "inf", "Nan"},
        {"-1", '*', "2.75", "-2.75"},
        {"-2.5E20", '*', "1", "-2.5E20"},
        {"1.5", '/', "1000000", "1.5E-6"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(calc(c.a, c.op, c.b), c.result) << c.a << ' ' << c.op << ' ' << c.b;
}

struct TextCase {
    std::string input;
    const char* shown;
};

TEST(NumberText, ParseThenFormat) {
    // The notation depends on the decimal exponent after rounding: exponents 0 to 14 print
    // plainly, -5 to -1 print with leading zeros, and all others use E, so 1e-5 gives 0.00001
    // while 1e-6 and 1e15 use E. The long zero text is exactly 255 characters, the largest length
    // accepted.
    const TextCase cases[] = {
        {"1e5", "100000"},
        {"1E+5", "100000"},
        {"1e-5", "0.00001"},
        {"1e-6", "1E-6"},
        {"1e15", "1E15"},
        {"0.25", "0.25"},
        {"100", "100"},
        {"123456789012345", "123456789012345"},
        {"1234567890123456", "1.23456789012346E15"},
        {"1" + std::string(254, '0'), "1E254"},
        {"1e-400", "0"},
        {"1e400", "+Inf"},
        {"-1e400", "-Inf"},
        {"inf", "+Inf"},
        {"INF", "+Inf"},
        {"-Inf", "-Inf"},
        {"+iNf", "+Inf"},
        {"nan", "Nan"},
        {"NaN", "Nan"},
        {"-nAN", "Nan"},
        // Half a unit of the 15th digit rounds up, judged on the exact value.
        {"100000000000000.5", "100000000000001"},
        {"1000000000000025", "1.00000000000003E15"},
        {"1000000000000035", "1.00000000000004E15"},
        {"0.1000000000000005", "0.100000000000001"},  // the double lies above the tie
        // Carries that move the decimal exponent.
        {"999999999999999.5", "1E15"},
        {"999999999999999.4", "999999999999999"},
        {"999999999999999.875", "1E15"},
        {"0.0000099999999999999995", "0.00001"},
        {"0.0000099999999999999", "9.9999999999999E-6"},
        {"9.999999999999995", "9.99999999999999"},  // the double lies below the tie
        {"9.999999999999996", "10"},
        {"0.09999999999999996", "0.1"},
        {"99999.99999999999", "100000"},
        // Subnormals, extremes and classic hard decimals.
        {"5E-324", "4.94065645841247E-324"},
        {"4.9406564584124654E-324", "4.94065645841247E-324"},
        {"2.2250738585072014E-308", "2.2250738585072E-308"},
        {"1.7976931348623157e308", "1.79769313486232E308"},
        {"1e23", "1E23"},
        {"9007199254740993", "9.00719925474099E15"},
        {"-0.000012345678901234567", "-0.0000123456789012346"},
    };
    for (const auto& c : cases) EXPECT_EQ(show(c.input), c.shown) << '"' << c.input << '"';
}

TEST(NumberText, LargestDoubleBelowTheNotationBoundary) {
    // Just below 1e-5 the exponent is -6, but rounding to 15 digits carries into
    // 1.00000000000000E-5 and the trailing zeros are dropped, so plain notation applies; just
    // below 1e15 the carry likewise reaches exponent 15 and E notation.
    EXPECT_EQ(FloatToStr(std::nextafter(1e-5, 0.0)), "0.00001");
    EXPECT_EQ(FloatToStr(std::nextafter(1e15, 0.0)), "1E15");
    EXPECT_EQ(FloatToStr(std::nextafter(1e-5, 1.0)), "0.00001");
    EXPECT_EQ(FloatToStr(std::numeric_limits<double>::denorm_min()), "4.94065645841247E-324");
    EXPECT_EQ(FloatToStr(-std::numeric_limits<double>::max()), "-1.79769313486232E308");
    // Zero of either sign is returned as 0 before any sign is written.
    EXPECT_EQ(FloatToStr(-0.0), "0");
}

struct ParseCase {
    std::string input;
    double value;
};

TEST(NumberText, ParsedValues) {
    // Trimming drops every byte up to 32, so the trailing NUL and the control bytes vanish. 1e+
    // and 1E- read as exponent 0. Huge exponents clamp at 100000, which still gives infinity, or
    // zero for 1e-99999999999 and for any zero mantissa.
    const ParseCase cases[] = {
        {"5.", 5},
        {".5", 0.5},
        {"-.5", -0.5},
        {"9007199254740993", 9007199254740992.0},  // tie goes to even
        {"9007199254740995", 9007199254740996.0},
        {"1e23", 1e23},
        {"1e+", 1},
        {"1E-", 1},
        {"2.5e-", 2.5},
        {std::string("5\0", 2), 5},
        {"\x01\x1f 7 \n\r", 7},
        {"0.0000000000000000000000000000001e31", 1},
        {"1" + std::string(200, '0') + "e-200", 1},
        {"0." + std::string(249, '0') + "1234", 1.234e-250},  // 255 characters
        {"1e99999999999", kInf},
        {"-1e99999999999", -kInf},
        {"1e-99999999999", 0},
        {"0e99999999999", 0},
        {"0.000001e99999999999999999999999999", kInf},
        {"1.7976931348623158e308", std::numeric_limits<double>::max()},
        {"1.7976931348623159e308", kInf},
        {"2.4703282292062327e-324", 0},  // below half the smallest subnormal
        {"2.4703282292062328e-324", std::numeric_limits<double>::denorm_min()},
        // The midpoint between the largest double and 2^1024 ties to infinity; 240
        // digits of it truncated stay finite, one unit more overflows.
        {"1.7976931348623158079372897140530341507993413271003782693617377898044496829276475094"
         "6649017977587207096330286416692887910946555547851940402630657488671505820681908902"
         "000708383676273854845817711531764475730270069855571366959622842914819860834e308",
         std::numeric_limits<double>::max()},
        {"1.7976931348623158079372897140530341507993413271003782693617377898044496829276475094"
         "6649017977587207096330286416692887910946555547851940402630657488671505820681908902"
         "000708383676273854845817711531764475730270069855571366959622842914819860835e308",
         kInf},
    };
    for (const auto& c : cases) EXPECT_EQ(bits(StrToFloat(c.input)), bits(c.value)) << '"' << c.input << '"';
    EXPECT_EQ(StrToFloat("0.0000000000000000000000000000001e31"), 1.0);
}

TEST(NumberText, DigitlessFormsReadAsSignedZero) {
    // With no digits the value is zero and only the sign applies, so + gives 0.0 and - gives -0.0.
    // An exponent with or without a sign adds nothing, but a bare e is rejected, as NotANumber
    // shows.
    for (const char* text : {".", "e5", "+e3", "e+", "+", "+.e-7"}) {
        EXPECT_EQ(bits(StrToFloat(text)), bits(0.0)) << text;
    }
    // -1e-400 underflows to zero yet keeps its sign.
    for (const char* text : {"-.", "-0", "-", "-0.000", "-e9", "-1e-400"}) {
        EXPECT_EQ(bits(StrToFloat(text)), bits(-0.0)) << text;
    }
}

TEST(NumberText, NotANumber) {
    // Any comma is refused before parsing, and only the exact words inf and nan are accepted. The
    // multi-byte cases are neither trimmed nor read, because only bytes up to 32 count as blanks.
    // An embedded NUL between digits survives trimming and stops the parse.
    const std::string cases[] = {
        "1,5", "1,000.5", ",", "", "   ", "\t\n", "5 5", "1.2.3", "0x10", "$10", "1e", "-1e", "e",
        ".e", "infinity", "Infinity", "in f", "inf5", "nan(1)", "--5", "+-5", "5-", "1e5.5",
        "1e5e5", "1 e5", "1e 5", "1e+-5", "1.5f", "1d5",
        "\xC2\xA0" "5",            // no-break space before
        "5\xC2\xA0",               // and after
        "\xE2\x80\x89" "5",        // thin space
        "\xD9\xA1",                // Arabic-Indic digit one
        "\xEF\xBC\x95",            // fullwidth digit five
        std::string("5\0" "5", 3),
        "1" + std::string(255, '0'),
        " " + std::string(256, '7') + " ",
    };
    for (const auto& text : cases) EXPECT_THROW(StrToFloat(text), EConvertError) << '"' << text << '"';
}

// The limit applies to the trimmed text: 255 characters pass with blanks around them, while 256
// fail.
TEST(NumberText, LengthLimitCountsTheTrimmedText) {
    std::string text255 = "1" + std::string(254, '0');
    EXPECT_EQ(StrToFloat("  " + text255 + "\t"), 1e254);
    // 255 nines read as the double nearest 1e255.
    EXPECT_EQ(StrToFloat(std::string(255, '9')), 1e255);
    EXPECT_THROW(StrToFloat(text255 + "0"), EConvertError);
}

TEST(NumberText, ErrorIsARuntimeError) {
    // The message must quote the rejected text.
    try {
        StrToFloat("xyz");
        FAIL() << "no exception";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("xyz"), std::string::npos);
    }
}

struct FixedCase {
    double value;
    int digits;
    const char* text;
};

TEST(NumberText, FixedFormat) {
    // Ten additions of 0.8 need not give exactly 8, yet two decimals round the sum to 8.00.
    double accumulated = 0;
    for (int i = 0; i < 10; ++i) accumulated += 0.8;
    // Rounding is half-up on the exact binary value, so 2.675 and 1.005, stored just below their
    // ties, round down. A result with no nonzero digit drops its sign, so -0.001 gives 0.00 while
    // -0.005 gives -0.01. With 20 decimals, 0.1 shows its exact expansion.
    const FixedCase cases[] = {
        {0.2, 2, "0.20"},
        {accumulated, 2, "8.00"},
        {1000, 2, "1000.00"},
        {0, 2, "0.00"},
        {-0.0, 2, "0.00"},
        {-0.001, 2, "0.00"},
        {-0.005, 2, "-0.01"},     // exact value lies just above the tie
        {0.125, 2, "0.13"},       // exact tie rounds up
        {-0.375, 2, "-0.38"},
        {2.675, 2, "2.67"},       // exact value lies just below the tie
        {1.005, 2, "1.00"},
        {99.995, 2, "100.00"},
        {9.999, 2, "10.00"},
        {0.5, 0, "1"},
        {-1.5, 0, "-2"},
        {0.4, 0, "0"},
        {123.456, 0, "123"},
        {0.0049999, 2, "0.00"},
        {0.005, 2, "0.01"},
        {0.00051, 3, "0.001"},
        {5e-324, 2, "0.00"},
        {1e20, 2, "100000000000000000000.00"},
        {123456789.125, 2, "123456789.13"},
        {0.1, 20, "0.10000000000000000555"},
        {kInf, 2, "+Inf"},
        {-kInf, 2, "-Inf"},
        {std::nan(""), 2, "Nan"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FloatToStrF(c.value, ffFixed, 15, c.digits), c.text) << c.value << " " << c.digits;
    }
}

TEST(NumberText, FixedFormatIgnoresPrecisionAndWritesEveryDigit) {
    // The precision argument of 2 is ignored; only the digits argument sets the number of
    // decimals.
    EXPECT_EQ(FloatToStrF(123456.789, ffFixed, 2, 2), "123456.79");
    std::string largest = FloatToStrF(std::numeric_limits<double>::max(), ffFixed, 15, 2);
    // The largest double has 309 integer digits, and the point plus two decimals make 312.
    EXPECT_EQ(largest.size(), 309u + 3u);
    EXPECT_EQ(largest.substr(0, 20), "17976931348623157081");
    EXPECT_EQ(largest.substr(largest.size() - 6), "368.00");
}

TEST(NumberText, OtherFormats) {
    // ffGeneral ignores the digits argument, and any format other than ffGeneral or ffFixed
    // throws.
    EXPECT_EQ(FloatToStrF(1.0 / 3, ffGeneral, 15, 2), "0.333333333333333");
    EXPECT_THROW(FloatToStrF(1.5, ffExponent, 15, 2), std::invalid_argument);
}

TEST(NumberText, IntToStr) {
    EXPECT_EQ(IntToStr(0), "0");
    EXPECT_EQ(IntToStr(42), "42");
    EXPECT_EQ(IntToStr(-5), "-5");
    EXPECT_EQ(IntToStr(1234567), "1234567");
    // INT_MIN and INT_MAX check that the extremes are written without overflow.
    EXPECT_EQ(IntToStr(INT_MIN), "-2147483648");
    EXPECT_EQ(IntToStr(INT_MAX), "2147483647");
}

}  // namespace
