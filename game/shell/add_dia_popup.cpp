/*
 * Blocks the hub from Start until the popup is destroyed, and pays for a rewarded video in
 * between. A click hands the ad manager a callback holding just the amount, and the static Reward
 * does the paying from global state: it reports, adds the coins, saves, then plays the sound.
 */
#include "game/shell/add_dia_popup.h"

#include <algorithm>
#include <climits>

#include "engine/audio/audio.h"
#include "engine/core/runtime.h"
#include "engine/ui/ui.h"
#include "game/monetize/ad_manager.h"
#include "game/shell/building.h"
#include "game/shell/game_setting.h"
#include "game/state/game_data_manager.h"
#include "game/state/tracking.h"

namespace game {

AddDiaPopup::AddDiaPopup() {
    Field("diamondCount", &diamondCount);
    // Exposes the button by its object's name, or as null when none is set.
    FieldGetter("rvButton", [this] { return rvButton ? engine::Json(rvButton->gameObject().name) : engine::Json(nullptr); });
    FieldGetter("backButton", [this] { return backButton ? engine::Json(backButton->gameObject().name) : engine::Json(nullptr); });
}

void AddDiaPopup::Start() {
    Buliding::HoldBlock();
    holding_ = true;
    if (rvButton) rvButton->onClick.AddListener(*this, [this] { OnRvClick(); });
}

void AddDiaPopup::OnDestroy() {
    // Releases only a block that Start took; a popup destroyed before Start would otherwise lift
    // another holder's.
    if (holding_) Buliding::ReleaseBlock();
    holding_ = false;
}

void AddDiaPopup::OnRvClick() {
    const int32_t count = diamondCount;  // by value: the reward may come after this popup is gone
    Monetize::AdManager::ShowRv([count] { Reward(count); }, [] {});
}

void AddDiaPopup::Reward(int32_t diamondCount) {
    TrackingProxy::TrackRvButton(events::kRvAddDiamondPopup);
    const GameSettingValues* gs = GameSetting::instance();
    // Without loaded settings, the default M of GameSettingValues applies.
    const int32_t m = gs ? gs->M : GameSettingValues{}.M;
    auto& mgr = GameDataManager::Instance();
    // Held at the int range: a huge stored balance must not wrap round to a negative one.
    const int64_t total = int64_t(mgr.gameData.diamond) + int64_t(diamondCount) * m;
    // The sum is made in 64 bits and then clamped: a balance of 2,147,483,600 plus 500 coins ends
    // at 2,147,483,647.
    mgr.gameData.diamond = int32_t(std::clamp<int64_t>(total, INT32_MIN, INT32_MAX));
    mgr.SaveGameData();
    // The coins are already saved here, so having no current runtime costs only the sound.
    if (auto* rt = engine::Runtime::CurrentOrNull()) rt->Get<engine::Audio>().Play("Effects", "Earnings_Coins");
}

}  // namespace game
