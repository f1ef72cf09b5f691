/*
 * Turns a tap on a building into a scene change and keeps the block that popups put on the hub.
 * Update tests the tap, claims the shared PulseState and schedules ChangeScene for the end of the
 * pulse; ChangeScene gives the claim back and hands over to FadeInOut. Between them, the claim and
 * the fade's leaving state let one scene change run at a time. The block lives in ShellState as a
 * flag and a count of holders.
 */
#include "game/shell/building.h"

#include "engine/audio/audio.h"
#include "engine/core/camera.h"
#include "engine/core/log.h"
#include "engine/physics/physics.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tweens.h"
#include "game/shell/fade_in_out.h"
#include "game/shell/shell_state.h"

namespace game {

namespace {
// The building whose pulse is running in this scene (one scene change at a time).
struct PulseState : engine::Service {
    explicit PulseState(engine::Runtime&) {}
    engine::Ref<Buliding> pulsing;
};
}  // namespace

bool Buliding::isShowAddPopup() { return ShellState::S().isShowAddPopup; }

void Buliding::SetShowAddPopup(bool on) {
    ShellState& s = ShellState::S();
    s.isShowAddPopup = on;
    // Switching off forgets the holders too, so the block lifts even while a popup still holds it.
    if (!on) s.blockHolders = 0;
}

void Buliding::HoldBlock() {
    ShellState& s = ShellState::S();
    ++s.blockHolders;
    s.isShowAddPopup = true;
}

void Buliding::ReleaseBlock() {
    ShellState& s = ShellState::S();
    // Stops at zero, since a popup may release after SetShowAddPopup(false) has cleared the count.
    // With two holders, the first release leaves 1 and the block stays; the second lifts it.
    if (s.blockHolders > 0) --s.blockHolders;
    if (s.blockHolders == 0) s.isShowAddPopup = false;
}

bool Buliding::HubTapsBlocked() {
    if (isShowAddPopup()) return true;
    FadeInOut* fade = FadeInOut::Instance();
    return fade && fade->isLeaving();
}

Buliding::Buliding() {
    Field("SceneIndex", &SceneIndex);
    Field("scaleTimeSpan", &scaleTimeSpan);
    Field("scaleRate", &scaleRate);
    FieldGetter("isShowAddPopup", [] { return isShowAddPopup(); });
    FieldGetter("pulsing", [this] { return isPulsing(); });
    // Update schedules the method by this name, and isPulsing looks for the same name; all three
    // must match.
    RegisterMethod("ChangeScene", [this] { ChangeScene(); });
}

bool Buliding::PointerWorldPoint(engine::Vec2& out) {
    engine::Camera* cam = engine::Camera::main();
    if (!cam) return false;
    const engine::Vec2 p = engine::Runtime::Current().input.mousePosition();
    const engine::Vec3 w = cam->ScreenToWorldPoint({p.x, p.y, 0});
    out = {w.x, w.y};
    return true;
}

// Pulsing means that the delayed ChangeScene is still pending, not that a tween is running.
bool Buliding::isPulsing() const { return IsInvoking("ChangeScene"); }

void Buliding::Update() {
    if (!runtime().input.GetMouseButtonDown(0) || isShowAddPopup()) return;
    engine::Vec2 world;
    if (!PointerWorldPoint(world)) return;
    // With no direction the ray tests just the tapped point.
    const engine::RaycastHit2D hit =
        engine::Physics2D::Raycast(world, {0, 0}, 30, 1 << engine::Layers::kDefault);
    auto* own = gameObject().GetComponent<engine::PolygonCollider2D>();
    // Every building runs this test on the same tap, and only the one whose own collider was hit
    // goes on.
    if (!hit || !own || hit.collider != own) return;

    PulseState& pulse = runtime().Get<PulseState>();
    FadeInOut* fade = FadeInOut::Instance();
    if (pulse.pulsing || (fade && fade->isLeaving())) return;  // one scene change at a time
    pulse.pulsing = this;

    runtime().Get<engine::Audio>().Play("Effects", "click");
    auto seq = engine::Tweens::NewSequence();
    seq.SetTarget(gameObject());
    if (auto* sr = gameObject().GetComponent<engine::SpriteRenderer>()) sr->sortingOrder = 3;
    // Two halves fill the delay of the Invoke below: with the defaults, 0.5 s up to 1.2, 0.5 s
    // back to 1, then ChangeScene at 1 s.
    seq.Append(engine::Tweens::Scale(gameObject(), scaleRate, scaleTimeSpan * 0.5f));
    seq.Append(engine::Tweens::Scale(gameObject(), 1.f, scaleTimeSpan * 0.5f));
    Invoke("ChangeScene", scaleTimeSpan);
}

void Buliding::ChangeScene() {
    // From here the fade's own state blocks further scene changes (or, when it refused the target, the
    // hub takes taps again).
    PulseState& pulse = runtime().Get<PulseState>();
    // ChangeScene can also be called by name without a tap, so it clears only a claim that is its
    // own.
    if (pulse.pulsing.get() == this) pulse.pulsing = nullptr;
    FadeInOut::ChangeSceneTo(SceneIndex);
}

}  // namespace game
