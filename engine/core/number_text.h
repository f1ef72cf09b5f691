// Locale-free decimal texts for floating-point numbers: the shortest digits that read back to the same
// value, and a strict reader (the whole text, no spaces, no '+', no hex; "inf" and "nan" as from_chars takes
// them). The desktop library does this with std::to_chars / std::from_chars; the browser build's library
// has only their integer forms, so there the same results come from printf/strtod (its C library knows no
// locale but "C") with a round-trip search for the shortest digits. Saves, scene files and the automation
// protocol all go through here, so a number reads the same on every build.
#pragma once

#include <string>
#include <string_view>

namespace engine {

// Reads the whole text as a decimal number; false (out untouched) for anything else or out of range.
bool ParseDouble(std::string_view text, double& out);

// The shortest text that reads back to the same value, as std::to_chars(value) writes it.
std::string ShortestText(float value);
std::string ShortestText(double value);

// The shortest round-trip digits in scientific form ("1.5e+01"), as std::to_chars(value, scientific).
std::string ShortestScientific(float value);

namespace number_text_detail {
// The printf/strtod forms, compiled on every build so that desktop tests hold them to std::to_chars.
bool ParseDoubleByStrtod(std::string_view text, double& out);
std::string ShortestTextByPrintf(float value);
std::string ShortestTextByPrintf(double value);
std::string ShortestScientificByPrintf(float value);
}  // namespace number_text_detail

}  // namespace engine
