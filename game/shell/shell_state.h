// ShellState: what the application shell treats as static for the life of the process: the start-up
// object's values (GameSetting::instance), the first-start flag (isFitst), the hub's input block
// (Buliding::isShowAddPopup), the current fade object (FadeInOut::Instance), and whether this run has
// made its ad driver. It is a service of the engine runtime, so a test or
// an automation `restart` that makes a fresh runtime starts from a fresh process state.
//
// Game code does not touch it directly: each class reaches its statics through accessors named as the
// game names them (GameSetting::instance(), Buliding::isShowAddPopup() ...).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "engine/core/object.h"
#include "engine/core/runtime.h"

namespace game {

class FadeInOut;
class GameSetting;

// The tuning values of the start-up object that every scene reads (coin unit, pet sleep length ...).
struct GameSettingValues {
    int32_t M = 1;
    std::optional<int64_t> pet1SleepTime;  // local ticks; unset until a pet falls asleep
    std::optional<int64_t> pet2SleepTime;
    int32_t SleepSeconds = 300;
};

class ShellState : public engine::Service {
public:
    explicit ShellState(engine::Runtime&) {}
    static ShellState& S() { return engine::Runtime::Current().Get<ShellState>(); }

    // GameSetting: the live start-up object, and the values of the last one once its hub has ended
    // (other scenes go on reading them after the hub's object is gone).
    engine::Ref<GameSetting> liveSetting;
    std::optional<GameSettingValues> keptSetting;
    bool isFitst = true;

    // The hub's input block, and how many open popups hold it: a popup that closes while another one that
    // blocks is still open leaves the block in place.
    bool isShowAddPopup = true;
    int blockHolders = 0;

    engine::Ref<FadeInOut> fade;

    bool adDriverMade = false;
};

}  // namespace game
