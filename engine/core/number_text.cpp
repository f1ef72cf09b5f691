// See number_text.h. The desktop library answers with std::to_chars / std::from_chars; where those lack
// their floating-point forms (the browser build), printf and strtod stand in, with the same results.
#include "engine/core/number_text.h"

#include <cerrno>
#include <cmath>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <system_error>

// The library sets this only when the floating-point conversions are there too.
#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
#define GT_FLOAT_CHARCONV 1
#else
#define GT_FLOAT_CHARCONV 0
#endif

namespace engine {
namespace number_text_detail {
namespace {

// The digits and decimal exponent of the shortest "%.*e" text that reads back to value.
struct Decimal {
    bool negative = false;
    std::string digits;  // no point, no trailing zeros (but one digit at least)
    int exponent = 0;    // of the first digit
};

template <class T>
Decimal ShortestDecimal(T value, int maxDigits) {
    char buf[64];
    int p = 1;
    for (; p < maxDigits; ++p) {
        std::snprintf(buf, sizeof buf, "%.*e", p - 1, double(value));
        T back;
        if constexpr (sizeof(T) == sizeof(float))
            back = std::strtof(buf, nullptr);
        else
            back = std::strtod(buf, nullptr);
        if (back == value) break;
    }
    std::snprintf(buf, sizeof buf, "%.*e", p - 1, double(value));
    Decimal d;
    const char* c = buf;
    if (*c == '-') {
        d.negative = true;
        ++c;
    }
    for (; *c && *c != 'e'; ++c)
        if (*c != '.') d.digits += *c;
    if (*c == 'e') d.exponent = std::atoi(c + 1);
    while (d.digits.size() > 1 && d.digits.back() == '0') d.digits.pop_back();
    return d;
}

std::string Scientific(const Decimal& d) {
    std::string s = d.negative ? "-" : "";
    s += d.digits[0];
    if (d.digits.size() > 1) s += "." + d.digits.substr(1);
    const int e = d.exponent < 0 ? -d.exponent : d.exponent;
    s += d.exponent < 0 ? "e-" : "e+";
    if (e < 10) s += '0';
    s += std::to_string(e);
    return s;
}

// An integral value is written with its exact digits, as std::to_chars does ("76502432", not the
// shortest digits padded with zeros, "76502430"): the same length, so the choice of form is the same.
std::string Fixed(const Decimal& d, double value) {
    std::string s = d.negative ? "-" : "";
    const int n = int(d.digits.size());
    if (d.exponent >= n - 1) {
        char buf[400];
        std::snprintf(buf, sizeof buf, "%.0f", std::fabs(value));
        s += buf;
    } else if (d.exponent >= 0) {
        s += d.digits.substr(0, size_t(d.exponent + 1)) + "." + d.digits.substr(size_t(d.exponent + 1));
    } else {
        s += "0." + std::string(size_t(-d.exponent - 1), '0') + d.digits;
    }
    return s;
}

// The shorter of the two forms, fixed on a tie: std::to_chars's rule for its plain overload.
template <class T>
std::string Shortest(T value, int maxDigits) {
    if (value != value) return "nan";
    if (value == T(1) / T(0)) return "inf";
    if (value == -T(1) / T(0)) return "-inf";
    const Decimal d = ShortestDecimal(value, maxDigits);
    std::string fixed = Fixed(d, double(value)), sci = Scientific(d);
    return sci.size() < fixed.size() ? sci : fixed;
}

}  // namespace

bool ParseDoubleByStrtod(std::string_view text, double& out) {
    size_t i = 0;
    if (i < text.size() && text[i] == '-') ++i;
    // What std::from_chars would stop at: a leading space or sign, or a hexadecimal prefix.
    if (i >= text.size()) return false;
    const char c = text[i];
    if (!(c >= '0' && c <= '9') && c != '.' && c != 'i' && c != 'I' && c != 'n' && c != 'N') return false;
    if (c == '0' && i + 1 < text.size() && (text[i + 1] == 'x' || text[i + 1] == 'X')) return false;
    const std::string copy(text);  // strtod needs the terminator
    char* end = nullptr;
    errno = 0;
    const double v = std::strtod(copy.c_str(), &end);
    if (end != copy.c_str() + copy.size() || errno == ERANGE) return false;
    out = v;
    return true;
}

std::string ShortestTextByPrintf(float value) { return Shortest(value, 9); }
std::string ShortestTextByPrintf(double value) { return Shortest(value, 17); }

std::string ShortestScientificByPrintf(float value) {
    if (value != value || value == 1.0f / 0.0f || value == -1.0f / 0.0f) return ShortestTextByPrintf(value);
    return Scientific(ShortestDecimal(value, 9));
}

}  // namespace number_text_detail

#if GT_FLOAT_CHARCONV

bool ParseDouble(std::string_view text, double& out) {
    double v = 0;
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || p != text.data() + text.size()) return false;
    out = v;
    return true;
}

template <class... Format>
static std::string ToChars(auto value, Format... format) {
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, value, format...);
    return std::string(buf, r.ptr);
}

std::string ShortestText(float value) { return ToChars(value); }
std::string ShortestText(double value) { return ToChars(value); }
std::string ShortestScientific(float value) { return ToChars(value, std::chars_format::scientific); }

#else

bool ParseDouble(std::string_view text, double& out) { return number_text_detail::ParseDoubleByStrtod(text, out); }
std::string ShortestText(float value) { return number_text_detail::ShortestTextByPrintf(value); }
std::string ShortestText(double value) { return number_text_detail::ShortestTextByPrintf(value); }
std::string ShortestScientific(float value) { return number_text_detail::ShortestScientificByPrintf(value); }

#endif

}  // namespace engine
