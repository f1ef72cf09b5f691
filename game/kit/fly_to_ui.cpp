/*
 * Keeps a list of coin amounts in flight and pays each into the save record. Move adds an entry
 * and starts the move and shrink tweens; the shrink's completion calls Pay with that entry's id.
 * OnDestroy sends whatever is left through the same Pay, and removing the entry there is what
 * keeps an amount from being paid twice.
 */
#include "game/kit/fly_to_ui.h"

#include <algorithm>
#include <climits>

#include "engine/audio/audio.h"
#include "engine/core/runtime.h"
#include "engine/tween/tweens.h"
#include "engine/ui/rect_transform.h"
#include "engine/core/log.h"
#include "game/state/game_data_manager.h"
#include "game/state/process.h"

namespace game {

void AddDiamondAndSave(int32_t money) {
    GameDataManager& gdm = GameDataManager::Instance();
    // Held at the int range: a huge stored balance must not wrap round to a negative one.
    const int64_t total = int64_t(gdm.gameData.diamond) + int64_t(money);
    // The sum is made in 64 bits and then clamped: 2147483600 + 100 is stored as 2147483647.
    gdm.gameData.diamond = int32_t(std::clamp<int64_t>(total, INT32_MIN, INT32_MAX));
    gdm.SaveGameData();
}

FlyToUI::FlyToUI() {
    Field("target", &target);
    Field("isMonving", &isMonving);
    Field("startPositon", &startPositon);
    FieldGetter("unpaid", [this] { return unpaid(); });
}

void FlyToUI::Start() { startPositon = transform().position(); }

int32_t FlyToUI::unpaid() const {
    int32_t sum = 0;
    for (const Flight& f : flights_) sum += f.money;
    return sum;
}

engine::Vec3 FlyToUI::TargetPosition() const {
    // Without a target the coin shrinks where it stands, and the payment still follows.
    if (!target) return startPositon;
    engine::Vec3 p = target->transform().position();
    // The coin keeps its own depth, so the flight runs only across x and y.
    p.z = transform().position().z;
    return p;
}

void FlyToUI::Move(int32_t money) {
    isMonving = true;
    transform().SetPosition(startPositon);
    transform().localScale = {kFullScale, kFullScale, kFullScale};
    const uint64_t id = nextFlight_++;
    // Recorded before the tweens start, so the amount is known to OnDestroy however the flight
    // ends.
    flights_.push_back({id, money});
    engine::Tweens::Move(gameObject(), TargetPosition(), kFlightSeconds);
    engine::Ref<FlyToUI> self(this);
    engine::Tweens::Scale(gameObject(), engine::Vec3{0, 0, 0}, kFlightSeconds).OnComplete([self, id] {
        if (self) self->Pay(id, true);
    });
}

void FlyToUI::Pay(uint64_t id, bool withSound) {
    auto it = std::find_if(flights_.begin(), flights_.end(), [id](const Flight& f) { return f.id == id; });
    if (it == flights_.end()) return;  // already settled
    const int32_t money = it->money;
    // The amount is copied first because erasing invalidates the iterator, and the entry goes
    // before the save so a repeated call finds nothing.
    flights_.erase(it);
    if (withSound) runtime().Get<engine::Audio>().Play("Effects", "Completed");
    AddDiamondAndSave(money);
    isMonving = false;
}

void FlyToUI::OnDestroy() {
    // The flights' tweens die with this object without completing: settle what they carried.
    if (flights_.empty()) return;
    // Paying would need the game data record, so without an installed Process the amounts are
    // dropped with a warning.
    if (!Process::IsInstalled()) {
        engine::Log::Warning("kit", "a coin flight ended without a save record to pay into");
        flights_.clear();
        return;
    }
    while (!flights_.empty()) Pay(flights_.front().id, false);
}

}  // namespace game
