/*
 * Runs a level as a small state machine on fields the controller owns: step, wait clock and
 * buttons are reached through the pointers in `f_`, so both sides work on one state. Update shows
 * the next button when the current row's condition holds; a click enters OnNext, which sets
 * `advanced_`, and the delayed "HideButton" must reach HideNext, which clears it for the next
 * showing. From `finishStep` on, Update takes a separate path that leads to OnFinish.
 */
#include "game/kit/step_level.h"

#include "engine/core/behaviour.h"
#include "engine/ui/ui.h"
#include "game/kit/fly_to_ui.h"
#include "game/kit/level_end.h"
#include "game/monetize/ad_manager.h"
#include "game/shell/game_setting.h"
#include "game/state/game_data_manager.h"
#include "game/state/tracking.h"

namespace game {

namespace {
void SetActive(engine::Button* b, bool on) {
    if (b) b->gameObject().SetActive(on);
}
bool Shown(engine::Button* b) { return b && b->gameObject().activeSelf(); }
}  // namespace

const StepLevel::Step* StepLevel::Row(int32_t s) const {
    for (const Step& r : steps)
        if (r.step == s) return &r;
    return nullptr;
}

bool StepLevel::Done(int32_t s) const {
    const Step* r = Row(s);
    return !r || !r->done || r->done();
}

void StepLevel::Start() {
    if (engine::Button* next = *f_.nextButton) next->onClick.AddListener(owner_, [this] { OnNext(); });
    if (engine::Button* back = *f_.backButton) back->onClick.AddListener(owner_, [this] { OnLeave(); });
    if (engine::Button* restart = *f_.restartButton) restart->onClick.AddListener(owner_, [this] { Remake(); });
}

void StepLevel::Update() {
    if (engine::Button* back = *f_.backButton) {
        // Clear before adding: this runs every frame, so listeners would otherwise pile up and one
        // click would leave many times.
        back->onClick.RemoveAllListeners();
        back->onClick.AddListener(owner_, [this] { OnLeave(); });
    }
    if (*f_.isWait) *f_.waitTime += owner_.runtime().time.deltaTime;
    const int32_t step = *f_.step;
    if (step >= hideRestartFrom) SetActive(*f_.restartButton, false);
    if (step >= finishStep) {
        // This block repeats each frame once the wait is over, so the listeners are cleared before
        // OnFinish is added; that also takes OnNext off the button.
        if (*f_.waitTime > finishWait) {
            ShowNext();
            GameDataManager::Instance().SaveGameData();
            if (engine::Button* next = *f_.nextButton) {
                next->onClick.RemoveAllListeners();
                next->onClick.AddListener(owner_, [this] { OnFinish(); });
            }
        }
        return;
    }
    if (advanced_) return;  // this showing has advanced: the button waits to hide
    const Step* r = Row(step);
    if (!r || !r->done || !r->done()) return;
    // Must come before ShowNext: the button still being hidden is what limits `onDone` to once per
    // showing.
    if (!Shown(*f_.nextButton) && r->onDone) r->onDone();
    ShowNext();
}

void StepLevel::ShowNext() { SetActive(*f_.nextButton, true); }

void StepLevel::HideNext() {
    SetActive(*f_.nextButton, false);
    advanced_ = false;
}

void StepLevel::OnNext() {
    if (*f_.step >= finishStep || advanced_) return;
    advanced_ = true;
    // `step` is read again for each row. In step 3, if row 3's advance sets it to 4, a later row 4
    // runs too, and the increment below gives 5.
    for (const Step& r : steps)
        if (r.step == *f_.step && r.advance) r.advance();
    ++*f_.step;
    if (*f_.step >= hideRestartFrom) SetActive(*f_.restartButton, false);
    const GameSettingValues* gs = GameSetting::instance();
    const int32_t m = gs ? gs->M : GameSettingValues{}.M;
    if (FlyToUI* coin = *f_.coin) coin->Move(m * stepCoins);
    // Called by name, so the owner must have registered "HideButton".
    owner_.Invoke("HideButton", hideDelay);
}

void StepLevel::Remake() {
    const Step* r = Row(*f_.step);
    if (!r || r->backTo < 0) return;
    // Runs while `step` still holds the step being left.
    if (r->back) r->back();
    *f_.step = r->backTo;
    // The button a click already used stays spent until it hides; otherwise it stays only for a done step.
    if (!advanced_ && Shown(*f_.nextButton) && !Done(*f_.step)) SetActive(*f_.nextButton, false);
    // Ends the used showing at once; with the latch cleared, Update can show the button again.
    if (advanced_) {
        SetActive(*f_.nextButton, false);
        advanced_ = false;
    }
}

void StepLevel::OnLeave() { LevelEnd::Leave(); }

void StepLevel::OnFinish() { LevelEnd::FinishAndLeave(); }

void StepLevel::EndOpened() { *f_.isWait = true; }

// Opening the popup starts the clock but leaves `step` alone; the finish button needs both the
// wait and `finishStep`.
engine::Popup* StepLevel::OpenEnd(bool& firstVisit) {
    if (!firstVisit) {
        Monetize::AdManager::ShowExtraInterstitial();
        TrackingProxy::TrackShowAdInt();
    }
    firstVisit = false;
    GameDataManager::Instance().SaveGameData();
    engine::Popup* popup = owner_.runtime().Get<engine::UiManager>().ShowPopup("End");
    EndOpened();
    return popup;
}

}  // namespace game
