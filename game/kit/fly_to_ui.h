// FlyToUI: the reward coin of a scene. Move(money) puts the coin at its start point at full size (scale
// 40: the coin lives on a UI canvas), flies it to the top bar's coin counter (`target`) while it shrinks
// to nothing over 1 s, and on arrival plays "Completed", adds `money` to the save record's diamond and
// saves. The same coin serves every payment of its scene; overlapping flights each pay their own amount
// once, and isMonving turns false at the first payment.
//
// A coin still flying when its object ends (the scene is left, the app closes) is paid at once, without
// the sound: the player earned it when the step was done, and the fade out is shorter than a flight.
// Each flight is paid exactly once, by its own arrival or by that settlement, never both.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/math.h"

namespace engine {
class RectTransform;
}

namespace game {

class FlyToUI : public engine::Behaviour {
public:
    engine::RectTransform* target = nullptr;  // the top bar's coin counter (scene setting)
    bool isMonving = false;
    engine::Vec3 startPositon{};

    static constexpr float kFlightSeconds = 1.f;
    static constexpr float kFullScale = 40.f;

    FlyToUI();
    const char* TypeName() const override { return "FlyToUI"; }
    void Start() override;
    void OnDestroy() override;

    void Move(int32_t money);

    // Amounts of the flights not paid yet (for tests and the settlement).
    int32_t unpaid() const;
    int flightsInAir() const { return int(flights_.size()); }

private:
    struct Flight {
        uint64_t id;
        int32_t money;
    };
    void Pay(uint64_t id, bool withSound);
    engine::Vec3 TargetPosition() const;

    std::vector<Flight> flights_;
    uint64_t nextFlight_ = 1;
};

// Adds `money` to the live record's diamond and saves the whole record.
void AddDiamondAndSave(int32_t money);

}  // namespace game
