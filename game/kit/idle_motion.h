// Small endless motions that keep a scene alive, for scene descriptions to name.
//
// Drift: from the first frame on, the object moves by `by` (local units) over `seconds` and back, for
// ever (a cloud, a bobbing bubble: `loop` "Yoyo"), or crosses by `by`, waits `rest` seconds and crosses
// again from its start ("Restart": the bird). `delay` holds the first move back; `ease` names the curve
// ("Linear", "InOutSine", ...). A non-zero `beat` [sx, sy] adds a scale beat to that scale and back every
// `beatSeconds` (wing beats). The tweens start when the object first wakes, so a drifting thing that
// starts hidden drifts from the moment it is shown.
//
// Breathe: gives the Animator on its object one looping state, "Breathe": the scale swells to `depth`
// above 1 and back over `seconds` (the hub's thought bubble; the controller enables the animator).
#pragma once

#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/math.h"

namespace game {

class Drift : public engine::Behaviour {
public:
    engine::Vec2 by{0, 0};
    float seconds = 1;
    float delay = 0;
    float rest = 0;
    std::string ease = "InOutSine";
    std::string loop = "Yoyo";  // "Yoyo" or "Restart"
    engine::Vec2 beat{0, 0};
    float beatSeconds = 0.2f;

    Drift();
    const char* TypeName() const override { return "Drift"; }
    void Awake() override;
};

class Breathe : public engine::Behaviour {
public:
    float depth = 0.06f;
    float seconds = 1.6f;

    Breathe();
    const char* TypeName() const override { return "Breathe"; }
    void Awake() override;
};

}  // namespace game
