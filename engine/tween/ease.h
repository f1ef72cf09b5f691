// Easing curves: map a tween's linear progress u in [0, 1] to the eased progress the value follows.
// Every curve starts at 0 and ends at 1 exactly; the back and elastic curves overshoot in between.
// `overshoot` is the back curves' strength (the classic 1.70158 gives about 10 % overshoot) and the
// elastic curves' amplitude (values below 1 are taken as 1).
#pragma once

namespace engine {

enum class Ease {
    Linear,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InSine, OutSine, InOutSine,
    InBack, OutBack, InOutBack,
    InBounce, OutBounce, InOutBounce,
    InElastic, OutElastic, InOutElastic,
};

constexpr float kDefaultOvershoot = 1.70158f;

float EaseValue(Ease ease, float u, float overshoot = kDefaultOvershoot);
const char* EaseName(Ease ease);

}  // namespace engine
