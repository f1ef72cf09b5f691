#include "game/kit/end_popup.h"

#include <memory>

#include "engine/audio/audio.h"
#include "engine/ui/ui.h"
#include "game/kit/fly_to_ui.h"
#include "game/kit/level_end.h"
#include "engine/core/log.h"
#include "game/monetize/ad_manager.h"
#include "game/shell/fade_in_out.h"
#include "game/state/game_data_manager.h"
#include "game/state/tracking.h"

namespace game {

EndPopup::EndPopup() { Field("RvButton", &RvButton); }

void EndPopup::Start() {
    runtime().Get<engine::Audio>().Play("Effects", "Earnings_Coins");
    if (!counted_) {
        ++GameDataManager::Instance().gameData.count;
        counted_ = true;
    }
    if (RvButton) RvButton->onClick.AddListener(*this, [this] { OnRvClick(); });
}

void EndPopup::OnRvClick() {
    TrackingProxy::TrackRvButton(events::kRvEndPopup);
    // The reward may arrive after this popup is gone: it captures nothing of it. The service may report
    // the reward more than once: one watch pays once. While its level is on screen the reward pays and
    // leaves (LevelEnd pays one end bonus per level); once the level has been left, the player still
    // watched the video: it pays where they are now, without a scene change.
    engine::Ref<FadeInOut> levelFade(FadeInOut::Instance());
    auto paid = std::make_shared<bool>(false);
    Monetize::AdManager::ShowRv(
        [levelFade, paid] {
            if (*paid) return;
            if (levelFade && levelFade.get() == FadeInOut::Instance()) {
                *paid = LevelEnd::VideoRewardAndLeave();
            } else {
                AddDiamondAndSave(LevelEnd::kVideoBonus);
                *paid = true;
            }
        },
        nullptr);
}

}  // namespace game
