// Number texts the game writes into stored data and analytics values, always in the invariant culture
// (a point as decimal separator, "," as group separator), whatever the machine's locale says.
//
// FormatFloatGeneral is the general format of a 32-bit float: the shortest digits that read back as the same
// float ("0.03", not "0.0299999993"), in fixed notation unless the decimal exponent is below -4 or beyond
// max(digits, 9) places, then as "1E-05" / "1.5E+20". FormatNumberN is the "N<decimals>" format: fixed
// decimals (midpoints rounded away from zero on the exact binary value) with thousands groups.
#pragma once

#include <string>

namespace game {

std::string FormatFloatGeneral(float value);
std::string FormatNumberN(double value, int decimals);

}  // namespace game
