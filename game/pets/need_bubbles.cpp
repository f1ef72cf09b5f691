/*
 * Turns a tap on a need bubble into a care sequence for the pet two levels up. Update detects the
 * tap and calls Care, which sets isclick and starts WalkPet; the walk's completion calls Arrive,
 * which pays, plays the care animation and switches the bubble off. The pet's isbubble flag holds
 * its own wandering back meanwhile, so each Arrive must see that it is cleared, at once for sleep
 * and after a delay for the bowls.
 */
#include "game/pets/need_bubbles.h"

#include "engine/audio/audio.h"
#include "engine/physics/physics.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tweens.h"
#include "game/kit/fly_to_ui.h"
#include "game/kit/scratch_item.h"
#include "game/pets/count_down_bubble.h"
#include "game/pets/pet.h"
#include "game/pets/sleep_record.h"
#include "game/shell/game_setting.h"
#include "game/state/process.h"

namespace game {

// Reads M at the moment of the call, so a delayed payment uses the value current when it is paid.
// Without a GameSetting instance the default M applies; M = 2 gives 10.
int32_t NeedReward() {
    const GameSettingValues* gs = GameSetting::instance();
    return (gs ? gs->M : GameSettingValues{}.M) * NeedBubble::kCoins;
}

// ---- the shared tap test and walk ------------------------------------------------------------------

Pet* NeedBubble::pet() const {
    engine::Transform* parent = transform().parent();
    engine::Transform* grand = parent ? parent->parent() : nullptr;
    return grand ? grand->gameObject().GetComponent<Pet>() : nullptr;
}

void NeedBubble::Update() {
    if (isclick || !runtime().input.GetMouseButtonDown()) return;
    engine::Vec3 p;
    if (!ScratchItem::PointerWorld(p)) return;
    // A zero direction tests just the point under the finger. Each bubble runs this test itself,
    // so the hit must be compared with its own collider.
    const engine::RaycastHit2D hit = engine::Physics2D::Raycast(p.xy(), {0, 0}, kRayDistance, kBubbleMask);
    if (hit && hit.collider == b2d) Care();
}

void NeedBubble::WalkPet(engine::Transform* spot, std::function<void()> arrive) {
    Pet* p = pet();
    if (!p) return;
    // Must come before the fade and the bool below, because ending a wander walk sets the Walk
    // bool to false.
    p->EndWalkHere();
    p->CrossFade(Pet::kWalkState);
    p->SetAnimBool(Pet::kWalkBool, true);
    engine::Ref<NeedBubble> self(this);
    engine::Tweens::Move(p->gameObject(), spot->position(), kWalkSeconds)
        .SetEase(engine::Ease::Linear)
        .OnComplete([self, arrive = std::move(arrive)] {
            // `arrive` holds a bare pointer to the bubble, so it may run only while the bubble
            // still exists.
            if (self) arrive();
        });
}

void NeedBubble::Pay() {
    Pet* p = pet();
    if (!p) return;
    // A coin in flight is restarted straight away, with no pending count because nothing is left
    // waiting.
    if (p->coin->isMonving) {
        p->GetMoney(NeedReward());
        return;
    }
    ++pendingPayments_;
    engine::Ref<Pet> owner(p);
    engine::Ref<NeedBubble> self(this);
    engine::Tweens::Delay(gameObject(), kPayDelay).OnComplete([owner, self] {
        // Counted down as the payment falls due, so OnDestroy does not pay it a second time.
        if (self) --self->pendingPayments_;
        if (owner) owner->GetMoney(NeedReward());
    });
}

void NeedBubble::OnDestroy() {
    // The timers die with this object without completing: settle what they were to pay.
    if (pendingPayments_ == 0 || !Process::IsInstalled()) return;
    // Goes straight to the saved balance, without the coin's flight. Two payments pending at M = 1
    // add 10.
    for (; pendingPayments_ > 0; --pendingPayments_) AddDiamondAndSave(NeedReward());
}

// ---- food and water --------------------------------------------------------------------------------

DrinkBubble::DrinkBubble() {
    Field("b2d", &b2d);
    Field("isclick", &isclick);
    Field("drinkLoaction", &drinkLoaction);
    Field("toolLocation", &toolLocation);
}

void DrinkBubble::Start() {
    if (auto* sprite = gameObject().GetComponent<engine::SpriteRenderer>()) sprite->SetEnabled(true);
}

EatBubble::EatBubble() {
    Field("b2d", &b2d);
    Field("isclick", &isclick);
    Field("eatLocation", &eatLocation);
    Field("toolLocation", &toolLocation);
}

void BowlBubble::Care() {
    Pet* p = pet();
    if (!p) return;
    // Blocks further taps until Arrive clears it.
    isclick = true;
    p->Rotate(Spot()->position().x);
    WalkPet(Spot(), [this] { Arrive(); });
}

void BowlBubble::Arrive() {
    Pet* p = pet();
    if (!p) return;
    Pay();
    // Facing is judged from where the pet stands, so this second turn has to wait until it has
    // reached the spot.
    p->Rotate(toolLocation->position().x);
    p->CrossFade(Pet::kEatState);
    runtime().Get<engine::Audio>().Play("Effects", "dog licking");
    engine::Ref<Pet> owner(p);
    // Runs on the pet, not on the bubble, which is switched off below. Until it ends isbubble
    // stays true, and Pet::Update neither walks the pet nor lets it be picked up while it laps.
    engine::Tweens::Delay(p->gameObject(), kCareSeconds).OnComplete([owner] {
        if (!owner) return;
        owner->isbubble = false;
        owner->runtime().Get<engine::Audio>().Play("Effects", "dog bark");
    });
    // Cleared before the bubble goes off, so that it can be tapped the next time it shows.
    isclick = false;
    gameObject().SetActive(false);
}

// ---- sleep -----------------------------------------------------------------------------------------

SleepBubble::SleepBubble() {
    Field("b2d", &b2d);
    Field("isclick", &isclick);
    Field("sleepLocation", &sleepLocation);
    Field("countDownBubble", &countDownBubble);
    Field("toolLocation", &toolLocation);
}

void SleepBubble::Care() {
    Pet* p = pet();
    if (!p) return;
    isclick = true;
    p->ResetRotation();
    p->Rotate(sleepLocation->position().x);
    WalkPet(sleepLocation, [this] { Arrive(); });
}

void SleepBubble::Arrive() {
    Pet* p = pet();
    if (!p) return;
    Pay();
    // The added 1 moves the turning point: with the tool at x = 1, a pet at x = 2 or less faces
    // larger x.
    p->Rotate(toolLocation->position().x + 1);
    // From here isSleep alone stops Pet::Update, which is why isbubble can be cleared at once.
    p->isSleep = true;
    p->isbubble = false;
    p->CrossFade(Pet::kSleepState);
    countDownBubble->gameObject().SetActive(true);
    countDownBubble->RecordTime();
    isclick = false;
    // Read once, so the sleep record and the settings hold the same moment.
    const int64_t now = runtime().clock.LocalTicks();
    PetSleep::FallAsleep(p->index, now);
    if (GameSettingValues* gs = GameSetting::instance()) {
        if (p->index == 1) gs->pet1SleepTime = now;
        if (p->index == 2) gs->pet2SleepTime = now;
    }
    gameObject().SetActive(false);
}

}  // namespace game
