// Invariant-culture number texts. engine::ShortestScientific supplies the shortest round-trip digits (no
// locale is involved); the notation rules around them are ours. The N format rounds from the exact decimal
// expansion of the binary value, which glibc's %f prints digit for digit; whatever decimal separator the
// C locale puts there is found as the first non-digit, so a changed locale cannot leak into the text.
#include "game/state/number_format.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "engine/core/number_text.h"

namespace game {

namespace {

std::string NonFinite(double v) {
    if (std::isnan(v)) return "NaN";
    return v < 0 ? "-Infinity" : "Infinity";
}

}  // namespace

std::string FormatFloatGeneral(float value) {
    if (!std::isfinite(value)) return NonFinite(value);
    const std::string sci = engine::ShortestScientific(value);  // "-d.ddde+XX"
    bool negative = false;
    size_t i = 0;
    if (sci[i] == '-') {
        negative = true;
        ++i;
    }
    const size_t e = sci.find('e');
    std::string digits;
    for (size_t k = i; k < e; ++k)
        if (sci[k] != '.') digits += sci[k];
    const int exponent = std::atoi(sci.c_str() + e + 1);
    // Trailing zeros carry no information ("1e+01" is "10"); keep at least one digit.
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();

    std::string out = negative ? "-" : "";
    if (digits == "0") return out + "0";
    const int n = int(digits.size());
    const int scale = exponent + 1;  // value = 0.digits * 10^scale
    if (scale > std::max(n, 9) || scale < -3) {
        out += digits[0];
        if (n > 1) {
            out += '.';
            out.append(digits, 1, std::string::npos);
        }
        const int exp10 = scale - 1;
        out += exp10 < 0 ? "E-" : "E+";
        const int a = std::abs(exp10);
        if (a < 10) out += '0';
        out += std::to_string(a);
        return out;
    }
    if (scale <= 0) {
        out += "0.";
        out.append(size_t(-scale), '0');
        out += digits;
    } else if (scale >= n) {
        out += digits;
        out.append(size_t(scale - n), '0');
    } else {
        out.append(digits, 0, size_t(scale));
        out += '.';
        out.append(digits, size_t(scale), std::string::npos);
    }
    return out;
}

std::string FormatNumberN(double value, int decimals) {
    if (!std::isfinite(value)) return NonFinite(value);
    decimals = std::clamp(decimals, 0, 20);
    const bool negative = std::signbit(value) && value != 0;
    // The exact expansion: a double has at most 1074 fractional binary digits, so 1100 decimals hold it all.
    char exact[2048];
    const int len = std::snprintf(exact, sizeof exact, "%.1100f", std::fabs(value));
    std::string s(exact, size_t(std::clamp(len, 0, int(sizeof exact) - 1)));
    size_t dot = s.find_first_not_of("0123456789");
    std::string intPart = s.substr(0, dot);
    std::string frac = dot == std::string::npos ? "" : s.substr(dot + 1);
    frac.resize(size_t(decimals) + 1100, '0');
    std::string kept = intPart + frac.substr(0, size_t(decimals));
    if (frac[size_t(decimals)] >= '5') {  // away from zero: the first dropped digit decides
        int k = int(kept.size()) - 1;
        while (k >= 0 && kept[size_t(k)] == '9') kept[size_t(k--)] = '0';
        if (k < 0)
            kept.insert(kept.begin(), '1');
        else
            ++kept[size_t(k)];
    }
    const size_t intLen = kept.size() - size_t(decimals);
    std::string grouped;
    for (size_t k = 0; k < intLen; ++k) {
        if (k > 0 && (intLen - k) % 3 == 0) grouped += ',';
        grouped += kept[k];
    }
    bool allZero = kept.find_first_not_of('0') == std::string::npos;
    std::string out = negative && !allZero ? "-" : "";
    out += grouped;
    if (decimals > 0) {
        out += '.';
        out.append(kept, intLen, std::string::npos);
    }
    return out;
}

}  // namespace game
