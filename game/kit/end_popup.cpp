#include "game/kit/end_popup.h"

#include "engine/audio/audio.h"
#include "engine/ui/ui.h"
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
    // the reward more than once; LevelEnd pays once per level.
    // A reward reported after the level was left belongs to no level any more and pays nothing.
    engine::Ref<FadeInOut> levelFade(FadeInOut::Instance());
    Monetize::AdManager::ShowRv(
        [levelFade] {
            if (levelFade && levelFade.get() == FadeInOut::Instance())
                LevelEnd::VideoRewardAndLeave();
            else
                engine::Log::Warning("kit", "a video reward arrived after its level ended: ignored");
        },
        nullptr);
}

}  // namespace game
