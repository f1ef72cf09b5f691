/*
 * Runs once per round: a press sets isclick, the bubble fades in, and a delayed InvokeItem sets
 * isdone, which the controller's first step waits for. Fade and delay share kFillSeconds, so the
 * ball is full when InvokeItem fires. That method calls clickBubble last, because it disables this
 * behaviour and so ends the sound through OnDisable.
 */
#include "game/bath/bath_ball.h"

#include "engine/physics/physics.h"
#include "engine/render/sprite_renderer.h"
#include "game/bath/care_manager.h"
#include "game/bath/effect_behaviours.h"
#include "game/kit/color_tweens.h"
#include "game/kit/scratch_item.h"

namespace game {

BathBall::BathBall() {
    Field("p2d", &p2d);
    Field("bubble", &bubble);
    Field("ScratchItem", &ScratchItem);
    Field("isclick", &isclick);
    Field("isdone", &isdone);
    FieldGetter("Controller", [this] { return Controller.IsPlaying(); });
    Field("sound", &sound);
    RegisterMethod("InvokeItem", [this] { InvokeItem(); });
}

void BathBall::Update() {
    if (!runtime().input.GetMouseButtonDown() || isclick) return;
    engine::Vec3 p;
    if (!ScratchItem::PointerWorld(p)) return;
    // A zero direction makes this a point test; a press that meets another collider first is
    // ignored.
    const engine::RaycastHit2D hit = engine::Physics2D::Raycast(p.xy(), {0, 0});
    if (!hit || hit.collider != p2d) return;
    isclick = true;
    // The tap itself answers at once (the wet brush starts only when the ball is full of foam).
    runtime().Get<engine::Audio>().Play("Effects", "ball-tap");
    TweenColor(*bubble, {1, 1, 1, 1}, kFillSeconds);
    Invoke("InvokeItem", kFillSeconds);
}

void BathBall::InvokeItem() {
    Controller = runtime().Get<engine::Audio>().Play("Effects", "Wet-brush");
    sound->SetEnabled(true);
    isdone = true;
    if (CareManager* care = CareManager::instance()) care->clickBubble();
}

void BathBall::OnDisable() {
    if (Controller) Controller.Stop();
}

}  // namespace game
