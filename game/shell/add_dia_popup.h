// AddDiaPopup: the behaviour of the popup "AddDia". Its video button asks the ad facade for a rewarded
// video; each reward the ad service reports adds diamondCount x M coins to the save record, saves, and
// reports "Rv Button" (BONUS / AdddiaPopupRV) before the coins. Nothing is paid without a reward: no
// video ready, a video left early. The reward does not depend on the popup's objects, so one that arrives
// after the popup has closed is still paid. While the popup exists the hub's taps are blocked.
#pragma once

#include <cstdint>

#include "engine/core/behaviour.h"

namespace engine {
class Button;
}

namespace game {

class AddDiaPopup : public engine::Behaviour {
public:
    engine::Button* backButton = nullptr;  // the popup's own design closes it
    engine::Button* rvButton = nullptr;
    int32_t diamondCount = 50;

    AddDiaPopup();
    const char* TypeName() const override { return "AddDiaPopup"; }
    void Start() override;
    void OnDestroy() override;

    void OnRvClick();
    // What a reward pays: diamondCount x the coin unit of the current start-up values.
    static void Reward(int32_t diamondCount);

private:
    bool holding_ = false;
};

}  // namespace game
