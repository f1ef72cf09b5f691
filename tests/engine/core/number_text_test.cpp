// The number texts that saves, scene files and the automation protocol share. The printf/strtod forms
// (the browser build's) must give what std::to_chars / std::from_chars give on the desktop, value for value.
#include "engine/core/number_text.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>
#include <random>
#include <string>

namespace {

using namespace engine;
namespace nd = engine::number_text_detail;

// With no format given, std::to_chars picks the shorter of fixed and scientific, and fixed on a
// tie. It writes no terminating zero, so the string is cut at the returned pointer.
template <class T, class... F>
std::string StdText(T v, F... format) {
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, v, format...);
    return std::string(buf, r.ptr);
}

// Many of these sit around the switch between notations: 0.001 stays fixed because "1e-03" is just
// as long, while 1e-4 becomes "1e-04", one character shorter than "0.0001". Others are limits,
// such as the largest float and the smallest subnormal.
const float kFloats[] = {0.0f,   -0.0f,  1.0f,    -1.0f,   0.1f,    0.5f,        1.5f,      10.0f,  100.0f,
                         1e7f,   1e8f,   1e9f,    1.25e9f, 123456.7f, 3.14159265f, 0.001f,  1e-4f, 1e-5f,
                         2.5e-7f, 1e20f, 1e38f,   3.4028235e38f, 1.17549435e-38f, 1.4e-45f, 16777216.0f,
                         0.3f,   2.0f / 3.0f, 1080.0f, 1920.0f, 9.6f,  0.02f, -273.15f, 65504.0f};

TEST(NumberText, PrintfFormsMatchToCharsOnFloats) {
    std::mt19937 rng(7);
    std::vector<float> values(std::begin(kFloats), std::end(kFloats));
    std::uniform_int_distribution<uint32_t> bits(0, 0x7f7fffffu);  // every finite positive float
    for (int i = 0; i < 20000; ++i) {
        // Drawing bit patterns instead of values spreads the samples over all exponents, tiny
        // subnormals included; a uniform draw of values would be nearly all huge numbers.
        const uint32_t b = bits(rng);
        float f;
        std::memcpy(&f, &b, sizeof f);
        values.push_back(i % 2 ? f : -f);
    }
    for (float v : values) {
        ASSERT_EQ(nd::ShortestTextByPrintf(v), StdText(v)) << "float " << StdText(v);
        ASSERT_EQ(nd::ShortestScientificByPrintf(v), StdText(v, std::chars_format::scientific))
            << "float " << StdText(v);
        ASSERT_EQ(ShortestText(v), StdText(v));
    }
}

TEST(NumberText, PrintfFormsMatchToCharsOnDoubles) {
    std::mt19937_64 rng(11);
    // The edge cases include 0.2 + 0.1, which needs 17 digits, and 9007199254740993, which no
    // double can hold and which rounds to the even neighbour ending in 992.
    std::vector<double> values = {0.0, -0.0, 1.0, 0.1, 0.2 + 0.1, 1e22, 1e23, 5e-324, 1.7976931348623157e308,
                                  2.2250738585072014e-308, 123456789012345678.0, 0.000123, 1e-7, 9007199254740993.0};
    std::uniform_int_distribution<uint64_t> bits(0, 0x7fefffffffffffffull);
    for (int i = 0; i < 20000; ++i) {
        const uint64_t b = bits(rng);
        double d;
        std::memcpy(&d, &b, sizeof d);
        values.push_back(i % 2 ? d : -d);
    }
    for (double v : values) ASSERT_EQ(nd::ShortestTextByPrintf(v), StdText(v)) << "double " << StdText(v);
}

TEST(NumberText, NonFiniteTexts) {
    const float inf = std::numeric_limits<float>::infinity();
    EXPECT_EQ(nd::ShortestTextByPrintf(inf), StdText(inf));
    EXPECT_EQ(nd::ShortestTextByPrintf(-inf), StdText(-inf));
    // The texts are compared, not the values, since a NaN equals nothing.
    EXPECT_EQ(nd::ShortestTextByPrintf(std::nanf("")), StdText(std::nanf("")));
    EXPECT_EQ(nd::ShortestScientificByPrintf(-inf), StdText(-inf, std::chars_format::scientific));
}

TEST(NumberText, ReadersAgreeOnWhatIsANumber) {
    struct Case {
        const char* text;
        bool ok;
    };
    // Plain strtod would take "+1", " 1" and "0x10", so the strtod form has to refuse them itself.
    // A bare point at either end of the digits is fine, but there must be a digit, and a value
    // beyond the range of double is refused.
    const Case cases[] = {
        {"0", true},       {"-0", true},      {"1.5", true},       {"-2.25e3", true},  {"1E-2", true},
        {".5", true},      {"5.", true},      {"1e308", true},     {"inf", true},      {"-Infinity", true},
        {"nan", true},     {"", false},       {"-", false},        {"+1", false},      {" 1", false},
        {"1 ", false},     {"0x10", false},   {"-0x1p3", false},   {"1e", false},      {"1e400", false},
        {"--1", false},    {"1,5", false},    {"abc", false},      {"1.5f", false},    {"e5", false},
        {".", false},      {"-.", false},     {"1e+", false},      {"١", false},
    };
    for (const Case& c : cases) {
        // No text in the table reads as -7, so a variable that still holds it was not written.
        double byStd = -7, byStrtod = -7, byApi = -7;
        auto [p, ec] = std::from_chars(c.text, c.text + std::strlen(c.text), byStd);
        // std::from_chars stops at the first character it cannot use and still reports success:
        // "1.5f" gives 1.5 with the pointer at the f. Only reaching the end makes the whole text a
        // number.
        const bool stdOk = ec == std::errc() && p == c.text + std::strlen(c.text);
        EXPECT_EQ(stdOk, c.ok) << c.text;  // the table itself says what std::from_chars does
        EXPECT_EQ(nd::ParseDoubleByStrtod(c.text, byStrtod), c.ok) << c.text;
        EXPECT_EQ(ParseDouble(c.text, byApi), c.ok) << c.text;
        if (c.ok && !std::isnan(byStd)) {
            EXPECT_EQ(byStrtod, byStd) << c.text;
            // Negative zero compares equal to zero, so the sign needs its own check.
            EXPECT_EQ(std::signbit(byStrtod), std::signbit(byStd)) << c.text;
        }
        if (!c.ok) {
            EXPECT_EQ(byApi, -7) << "a refused text leaves the value alone: " << c.text;
        }
    }
}

TEST(NumberText, EveryShortestTextReadsBack) {
    std::mt19937 rng(3);
    std::uniform_real_distribution<double> d(-1e6, 1e6);
    for (int i = 0; i < 5000; ++i) {
        // The exponent runs from -20 to 19, so the texts cover both notations and a wide range of
        // sizes.
        const double v = d(rng) * std::pow(10.0, i % 40 - 20);
        double back = 0;
        ASSERT_TRUE(nd::ParseDoubleByStrtod(nd::ShortestTextByPrintf(v), back));
        // Exact equality is right here: a shortest text has just enough digits to identify one
        // double.
        ASSERT_EQ(back, v);
    }
}

}  // namespace
