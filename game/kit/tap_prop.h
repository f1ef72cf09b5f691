// TapProp: a thing in the hub that answers a tap with a little show and a sound, so a child poking at the
// town always gets something back. The tap is a press on the object's own collider when it is the
// front-most one there (as the buildings take theirs), while no popup or scene change holds the hub.
//   "spin":   a full turn (the sun),             sound "prop-spin"
//   "wiggle": a quick rock to both sides (a house, a tree), sound "prop-wiggle"
//   "wave":   the girl on this object's CharacterRig waves and giggles (TouchReaction's giggle)
// A tap during a show adds no second show (the sound still answers).
#pragma once

#include <string>

#include "engine/core/behaviour.h"

namespace game {

class TapProp : public engine::Behaviour {
public:
    std::string action = "wiggle";  // "spin", "wiggle", "wave"
    std::string sound;              // empty: the action's own sound; "none": silent (the object sounds itself)

    TapProp();
    const char* TypeName() const override { return "TapProp"; }
    void Update() override;
    // The show and the sound, as a tap would give them.
    void Play();
    int taps() const { return taps_; }
    bool showing() const { return showLeft_ > 0; }

private:
    int taps_ = 0;
    float showLeft_ = 0, t_ = 0, restRotation_ = 0;
};

}  // namespace game
