// EndPopup: the behaviour of the popup "End" that the step-based levels open when they are done. Each
// showing (the popup is built anew every time, so its behaviour starts once per showing) plays
// "Earnings_Coins", raises the save record's count by one (saved by the level's next save) and wires the
// video button: a click tracks "Rv Button" (BONUS, EndPopupRV) and asks for a rewarded video whose reward
// pays 100 coins, saves and leaves for the hub. No video available: nothing else happens.
#pragma once

#include "engine/core/behaviour.h"

namespace engine {
class Button;
}

namespace game {

class EndPopup : public engine::Behaviour {
public:
    engine::Button* RvButton = nullptr;

    EndPopup();
    const char* TypeName() const override { return "EndPopup"; }
    void Start() override;

    void OnRvClick();
    bool counted() const { return counted_; }

private:
    bool counted_ = false;
};

}  // namespace game
