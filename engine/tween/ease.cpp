// The easing curves (the usual closed forms). The end points are pinned so a finished tween lands
// exactly on its end value whatever the float rounding of the formula.
#include "engine/tween/ease.h"

#include <cmath>

namespace engine {

namespace {
// Single precision, like the curves that use it, so sine and elastic results carry float rounding;
// EaseValue pins both ends for that reason.
constexpr float kPi = 3.14159265358979323846f;

float OutBounce(float u) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (u < 1 / d) return n * u * u;
    if (u < 2 / d) { u -= 1.5f / d; return n * u * u + 0.75f; }
    if (u < 2.5f / d) { u -= 2.25f / d; return n * u * u + 0.9375f; }
    u -= 2.625f / d;
    return n * u * u + 0.984375f;
}

// A decaying sine around 1. The phase shift s makes the sine term exactly -1 at u = 0, so the
// curve starts at 0 for every amplitude.
float OutElastic(float u, float amplitude) {
    constexpr float period = 0.3f;
    // asin(1 / a) is NaN when a is between 0 and 1, hence the floor of 1.
    const float a = amplitude < 1 ? 1 : amplitude;
    const float s = period / (2 * kPi) * std::asin(1 / a);
    return a * std::pow(2.f, -10 * u) * std::sin((u - s) * (2 * kPi) / period) + 1;
}
}  // namespace

// The parameter s matters only to the back and elastic cases; the other curves ignore it.
float EaseValue(Ease ease, float u, float s) {
    // Also clamps progress outside [0, 1]. Without the pin at 1, OutElastic with amplitude 1 would
    // end near 1.0005, since its decay factor is still 2^-10 there.
    if (u <= 0) return 0;
    if (u >= 1) return 1;
    switch (ease) {
        case Ease::Linear: return u;
        case Ease::InQuad: return u * u;
        case Ease::OutQuad: return u * (2 - u);
        case Ease::InOutQuad: return u < 0.5f ? 2 * u * u : 1 - 2 * (1 - u) * (1 - u);
        case Ease::InCubic: return u * u * u;
        case Ease::OutCubic: { const float v = u - 1; return v * v * v + 1; }
        case Ease::InOutCubic: {
            if (u < 0.5f) return 4 * u * u * u;
            const float v = 2 * u - 2;
            return 0.5f * v * v * v + 1;
        }
        case Ease::InSine: return 1 - std::cos(u * kPi / 2);
        case Ease::OutSine: return std::sin(u * kPi / 2);
        case Ease::InOutSine: return -0.5f * (std::cos(kPi * u) - 1);
        case Ease::InBack: return u * u * ((s + 1) * u - s);
        case Ease::OutBack: { const float v = u - 1; return v * v * ((s + 1) * v + s) + 1; }
        case Ease::InOutBack: {
            // Each half is scaled by 0.5, which would halve the overshoot too. Raising 1.70158 to
            // about 2.595 brings the dip back to roughly -0.1, as in InBack.
            const float k = s * 1.525f;
            float v = 2 * u;
            if (v < 1) return 0.5f * v * v * ((k + 1) * v - k);
            v -= 2;
            return 0.5f * (v * v * ((k + 1) * v + k) + 2);
        }
        // An In curve is the Out curve turned around: both time and value are mirrored.
        case Ease::InBounce: return 1 - OutBounce(1 - u);
        case Ease::OutBounce: return OutBounce(u);
        // Two half-size copies joined at 0.5. OutBounce(0.5) is 0.765625, so u = 0.25 gives about
        // 0.117 and u = 0.75 about 0.883, which add up to 1.
        case Ease::InOutBounce:
            return u < 0.5f ? 0.5f * (1 - OutBounce(1 - 2 * u)) : 0.5f * OutBounce(2 * u - 1) + 0.5f;
        case Ease::InElastic: return 1 - OutElastic(1 - u, s);
        case Ease::OutElastic: return OutElastic(u, s);
        case Ease::InOutElastic:
            return u < 0.5f ? 0.5f * (1 - OutElastic(1 - 2 * u, s)) : 0.5f * OutElastic(2 * u - 1, s) + 0.5f;
    }
    // Reached only by a value that is none of the enumerators, which then eases linearly.
    return u;
}

const char* EaseName(Ease ease) {
    switch (ease) {
        case Ease::Linear: return "Linear";
        case Ease::InQuad: return "InQuad";
        case Ease::OutQuad: return "OutQuad";
        case Ease::InOutQuad: return "InOutQuad";
        case Ease::InCubic: return "InCubic";
        case Ease::OutCubic: return "OutCubic";
        case Ease::InOutCubic: return "InOutCubic";
        case Ease::InSine: return "InSine";
        case Ease::OutSine: return "OutSine";
        case Ease::InOutSine: return "InOutSine";
        case Ease::InBack: return "InBack";
        case Ease::OutBack: return "OutBack";
        case Ease::InOutBack: return "InOutBack";
        case Ease::InBounce: return "InBounce";
        case Ease::OutBounce: return "OutBounce";
        case Ease::InOutBounce: return "InOutBounce";
        case Ease::InElastic: return "InElastic";
        case Ease::OutElastic: return "OutElastic";
        case Ease::InOutElastic: return "InOutElastic";
    }
    // The fallback for a value outside the enum, so callers never get a null pointer.
    return "?";
}

}  // namespace engine
