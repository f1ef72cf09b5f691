/*
 * Runs a yard dog's behaviour from per-frame timers and flags: waiting, wandering between shared
 * points, being dragged, asking for care and sleeping. Update checks the states in order of
 * priority, with sleep first, then a showing bubble, then the walk timer and the finger. iswalk
 * means that the pet is waiting for its next walk, not that it is walking; the walk itself lives
 * in the tween walk_. Whoever stops that tween early must restore the flags its completion would
 * have set.
 */
#include "game/pets/pet.h"

#include <cmath>

#include "engine/audio/audio.h"
#include "engine/core/camera.h"
#include "engine/core/log.h"
#include "engine/physics/physics.h"
#include "engine/render/animator.h"
#include "engine/tween/tweens.h"
#include "engine/ui/ui.h"
#include "game/kit/fly_to_ui.h"
#include "game/kit/scratch_item.h"
#include "game/pets/pet_manager.h"
#include "game/pets/sleep_record.h"
#include "game/state/game_data_manager.h"

namespace game {

Pet::Pet() {
    Field("animator", &animator);
    Field("isdrag", &isdrag);
    Field("b2d", &b2d);
    FieldGetter("hit2d", [this] { return hit2d ? engine::Json(hit2d.gameObject()->name) : engine::Json(nullptr); });
    Field("top", &top);
    Field("buttom", &buttom);
    Field("iswalk", &iswalk);
    Field("currentPointIndex", &currentPointIndex);
    Field("walkInterval", &walkInterval);
    Field("walkTime", &walkTime);
    Field("isbubble", &isbubble);
    Field("bubbleInvterVal", &bubbleInvterVal);
    Field("bubbleTime", &bubbleTime);
    Field("isSleep", &isSleep);
    Field("sleepPosition", &sleepPosition);
    Field("index", &index);
    Field("eatBubble", &eatBubble);
    Field("drinkBubble", &drinkBubble);
    Field("sleepBubble", &sleepBubble);
    Field("countDownBubble", &countDownBubble);
    Field("coin", &coin);
    Field("rig", &rig);
    Field("rigFacesRight", &rigFacesRight);
    FieldGetter("rotationY", [this] { return rotationY; });
    FieldGetter("walking", [this] { return walking(); });
}

// ---- scene start and the per-frame step ----------------------------------------------------------

void Pet::Start() {
    // Applies the facing stored in the scene to the art before anything else turns it.
    SetFacing(rotationY);
    const GameData& data = GameDataManager::Instance().gameData;
    if ((index == 1 && !data.pet1) || (index == 2 && !data.pet2)) {
        gameObject().SetActive(false);
        return;
    }
    // Restores the sleeping state without calling RecordTime, so the stored moment of falling
    // asleep is not replaced.
    if (PetSleep::IsAsleep(index)) {
        transform().SetPosition(sleepPosition->position());
        isSleep = true;
        CrossFade(kSleepState);
        countDownBubble->SetActive(true);
        SetFacing(180);
    }
}

void Pet::Update() {
    if (isSleep) return;
    const float dt = runtime().time.deltaTime;
    // Also counts while the pet walks or is dragged. If the interval of 11 s runs out during a
    // drag, the bubble waits and shows in the first frame after the release.
    if (!isbubble) bubbleTime += dt;
    if (bubbleTime > bubbleInvterVal && !isdrag) {
        if (isbubble) return;
        RandomBubble();
    }
    if (isbubble) return;
    if (iswalk) {
        walkTime += dt;
        if (walkTime > walkInterval) ChooseWalk();
    }
    engine::Input& input = runtime().input;
    if (input.GetMouseButtonDown()) {
        engine::Vec3 p;
        // No layer mask here, so if the ray returns some other collider, the pet is not picked up.
        hit2d = ScratchItem::PointerWorld(p) ? engine::Physics2D::Raycast(p.xy(), {0, 0}) : engine::RaycastHit2D{};
        if (hit2d && hit2d.collider == b2d) PickUp();
    }
    // Press, hold and release are checked in this order, so a press and release reported in one
    // frame still pick the pet up and put it down again.
    if (input.GetMouseButton() && isdrag) drag();
    if (input.GetMouseButtonUp() && isdrag) Release();
}

void Pet::ChooseWalk() {
    PetManager* yard = PetManager::instance();
    if (!yard) return;
    // The two lists are filled separately; the shorter one bounds every index used below.
    const int n = int(std::min(yard->isStayList.size(), yard->PointList.size()));
    bool anyFree = false;
    // The random loop below ends only if a free point exists, so this check has to come first.
    for (int i = 0; i < n; ++i) anyFree = anyFree || !yard->isStayList[size_t(i)];
    if (!anyFree) {
        // The yard's points are all taken (a scene with more pets than free points): wait, never spin.
        walkTime = 0;
        engine::Log::Warning("pets", "no free walking point for " + gameObject().name);
        return;
    }
    int next = 0;
    do {
        next = runtime().random.Range(0, n);
    } while (yard->isStayList[size_t(next)]);
    // The pet's own point still counts as taken during the draw, so it does not draw the same one
    // again. With taken flags {1, 0, 1, 0} and the pet at 0, it draws 1 or 3; drawing 3 leaves {0,
    // 0, 1, 1}.
    yard->isStayList[size_t(next)] = true;
    if (currentPointIndex >= 0 && currentPointIndex < n) yard->isStayList[size_t(currentPointIndex)] = false;
    currentPointIndex = next;
    iswalk = false;
    Walk(next);
    walkTime = 0;
}

// ---- picking up ------------------------------------------------------------------------------------

void Pet::PickUp() {
    // Only this pet's own walk stops: every other tween of the yard (the other pet's walk, coins in
    // flight, care timers, the bubbles' bobbing) must go on, or coins are lost and pets freeze.
    walk_.Kill();
    // Stops the wait timer during the drag. The walking point stays reserved until the next walk
    // chooses another.
    iswalk = false;
    isdrag = true;
    runtime().Get<engine::Audio>().Play("Effects", "dog bark");
    CrossFade(kPullState);
    SetAnimBool(kPullBool, true);
}

void Pet::drag() {
    engine::Vec3 p;
    if (!ScratchItem::PointerWorld(p)) return;
    p.z = 0;
    // Outside the band the whole move is dropped, x included, so the pet stays at its last
    // accepted place. Sideways there is no limit.
    if (p.y < top->position().y && p.y > buttom->position().y) transform().SetPosition(p);
}

void Pet::Release() {
    isdrag = false;
    SetAnimBool(kPullBool, false);
    CrossFade(kIdleState);
    // walkTime is not reset: a pet picked up after waiting 2.5 of its 3 s walks off about 0.5 s
    // after being put down.
    iswalk = true;
}

// ---- walking, facing, paying, asking -------------------------------------------------------------

void Pet::SetFacing(float degrees) {
    rotationY = degrees;
    engine::Transform& art = rig ? *rig : transform();
    // Starting from the absolute value makes repeated calls harmless and keeps the art's size: a
    // scale of -1.2 turns to 1.2 and stays there when the same facing is set again.
    const float sx = std::fabs(art.localScale.x);
    // Art drawn facing right is unmirrored at 180, art drawn facing left at 0.
    const bool mirrored = rigFacesRight ? degrees != 180 : degrees == 180;
    art.localScale.x = mirrored ? -sx : sx;
}

void Pet::Rotate(float x) { SetFacing(x >= transform().position().x ? 180 : 0); }

void Pet::Walk(int32_t pointIndex) {
    PetManager* yard = PetManager::instance();
    if (!yard || pointIndex < 0 || size_t(pointIndex) >= yard->PointList.size()) return;
    const engine::Vec3 to = yard->PointList[size_t(pointIndex)]->position();
    Rotate(to.x);
    CrossFade(kWalkState);
    SetAnimBool(kWalkBool, true);
    engine::Ref<Pet> self(this);
    // The time is fixed, so a farther point means a faster walk. The handle is kept so that PickUp
    // and EndWalkHere can stop this tween alone.
    walk_ = engine::Tweens::Move(gameObject(), to, kWalkSeconds).SetEase(engine::Ease::Linear).OnComplete([self] {
        if (!self) return;
        self->SetAnimBool(kWalkBool, false);
        if (!self->isdrag) self->iswalk = true;
        self->walkTime = 0;
    });
}

bool Pet::walking() const { return walk_.IsActive(); }

// Does by hand what the walk's completion would have done, since killing the tween skips it.
// Without a wander walk running it changes nothing.
void Pet::EndWalkHere() {
    if (!walk_.IsActive()) return;
    walk_.Kill();
    SetAnimBool(kWalkBool, false);
    if (!isdrag) iswalk = true;
    walkTime = 0;
}

void Pet::GetMoney(int32_t money) {
    // The coin rises from the pet: its flight starts over the pet's back, wherever the pet now stands.
    const engine::Camera* cam = engine::Camera::main();
    // Without a main camera or a canvas above the coin, the flight starts from the coin's previous
    // start position.
    const engine::Canvas* canvas = coin->gameObject().GetComponentInParent<engine::Canvas>();
    if (cam && canvas) {
        const engine::Vec3 screen = cam->WorldToScreenPoint(transform().position());
        engine::Vec3 start = canvas->ScreenToWorld(screen.xy());
        // Keeps the coin's own depth; only x and y follow the pet.
        start.z = coin->startPositon.z;
        coin->startPositon = start;
    }
    coin->Move(money);
}

void Pet::RandomBubble() {
    // 0 is food, 1 water and 2 sleep, drawn without regard to the previous need.
    const int pick = runtime().random.Range(0, 3);
    engine::GameObject* bubble = pick == 2 ? sleepBubble : pick == 1 ? drinkBubble : eatBubble;
    bubble->SetActive(true);
    isbubble = true;
    // Starts the count afresh; it stays at 0 while isbubble is true, so the next full interval
    // begins only after the care.
    bubbleTime = 0;
}

void Pet::CrossFade(const char* state) { animator->CrossFade(state, kFadeSeconds); }

void Pet::SetAnimBool(const char* name, bool value) { animator->SetBool(name, value); }

}  // namespace game
