#include "game/pets/count_down_bubble.h"

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/physics/physics.h"
#include "engine/ui/ui.h"
#include "game/kit/scratch_item.h"
#include "game/monetize/ad_manager.h"
#include "game/pets/pet.h"
#include "game/pets/sleep_record.h"
#include "game/shell/game_setting.h"
#include "game/state/process.h"
#include "game/state/tracking.h"

namespace game {

CountDownBubble::CountDownBubble() {
    Field("Pet", &Pet);
    Field("recordTime", &recordTime);
    Field("currentTime", &currentTime);
    Field("span", &span);
    Field("timeText", &timeText);
    Field("Progressor", &Progressor);
    Field("rvButton", &rvButton);
    Field("b2d", &b2d);
}

int32_t CountDownBubble::SleepSeconds() {
    const GameSettingValues* gs = GameSetting::instance();
    return gs ? gs->SleepSeconds : GameSettingValues{}.SleepSeconds;
}

void CountDownBubble::Start() {
    rvButton->onClick.AddListener(*this, [this] { OnVideoButton(); });
}

void CountDownBubble::OnEnable() {
    dateLogged_ = false;
    // A pet asleep since before the yard opened shows its time left from the first frame, and its span
    // is counted already: a sleep that ended while the yard was closed ends on the yard's second frame.
    // (A pet falling asleep now has not stored its moment yet; its first frame counts from there.)
    if (PetSleep::IsAsleep(Pet->index)) Refresh();
}

void CountDownBubble::OnDisable() { snore_.Stop(); }

void CountDownBubble::OnVideoButton() {
    Monetize::AdManager::ShowRv();
    EndSleep();
    engine::Log::Info("11");
}

void CountDownBubble::RecordTime() { recordTime = runtime().clock.LocalTicks(); }

void CountDownBubble::LogStoredDate() {
    dateLogged_ = true;
    const char* key = PetSleep::DateKey(Pet->index);
    if (!*key || !Process::IsInstalled()) return;
    const std::string text = Process::Current().prefs().GetString(key);
    // A missing or unreadable text is passed over: the ticks decide.
    if (const auto parsed = engine::Clock::ParseIso(text))
        engine::Log::Info("pets", text + " " + engine::Clock::FormatIso(*parsed));
}

void CountDownBubble::Update() {
    if (runtime().input.GetMouseButtonDown()) {
        engine::Vec3 p;
        if (ScratchItem::PointerWorld(p)) {
            const engine::RaycastHit2D hit = engine::Physics2D::Raycast(p.xy(), {0, 0}, kRayDistance);
            if (hit && hit.collider == b2d) {
                EndSleep();
                Monetize::AdManager::ShowRv();
                TrackingProxy::TrackRvButton(events::kRvWakePet);
                return;
            }
        }
    }
    // Started from the frame, not when the bubble turns on: the yard's opening stops every sound after
    // a pet asleep at the start has turned its bubble on.
    if (!snore_.IsPlaying()) {
        snore_ = runtime().Get<engine::Audio>().Play("Effects", kSnore);
        snore_.SetLoop(true);
    }
    if (!dateLogged_) LogStoredDate();
    if (span > SleepSeconds()) {
        EndSleep();
        return;
    }
    Refresh();
}

void CountDownBubble::Refresh() {
    if (Pet->index == 1 || Pet->index == 2) recordTime = PetSleep::Ticks(Pet->index);
    const int32_t sleepSeconds = SleepSeconds();
    currentTime = runtime().clock.LocalTicks();
    span = PetSleep::SpanSeconds(currentTime, recordTime);
    Progressor->SetValue(PetSleep::BarValue(span, sleepSeconds));
    timeText->text = PetSleep::TimeText(PetSleep::SecondsLeft(span, sleepSeconds));
}

void CountDownBubble::EndSleep() {
    Pet->isSleep = false;
    Pet->iswalk = true;
    PetSleep::Wake(Pet->index);
    Pet->CrossFade(game::Pet::kWakeState);
    span = 0;
    gameObject().SetActive(false);
}

}  // namespace game
