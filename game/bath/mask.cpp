/*
 * Flies the face mask onto its target when it is pressed, then reveals the wrinkles layer. Start
 * caches the collider that Update compares presses with. A hit starts a move and a scale tween of
 * equal length, and the move's completion runs MoveCallBack, which sets isMoved and so makes
 * Update return early from then on.
 */
#include "game/bath/mask.h"

#include "engine/audio/audio.h"
#include "engine/physics/physics.h"
#include "engine/scratch/scratch_layer.h"
#include "engine/tween/tweens.h"
#include "game/kit/scratch_item.h"

namespace game {

Mask::Mask() {
    Field("targetPosition", &targetPosition);
    Field("targetScale", &targetScale);
    Field("startPositon", &startPositon);
    Field("startScale", &startScale);
    Field("isMoved", &isMoved);
    Field("p2d", &p2d);
    Field("面膜褶皱", &面膜褶皱);
    Field("美容仪", &美容仪);
}

void Mask::Start() { p2d = gameObject().GetComponent<engine::PolygonCollider2D>(); }

void Mask::Update() {
    if (!runtime().input.GetMouseButtonDown() || isMoved) return;
    engine::Vec3 p;
    if (!ScratchItem::PointerWorld(p)) return;
    // A zero direction makes the ray a test of the single point under the pointer.
    const engine::RaycastHit2D hit = engine::Physics2D::Raycast(p.xy(), {0, 0});
    if (!hit || hit.collider != p2d) return;
    if (engine::Tweens::IsTweening(gameObject())) return;  // already flying: a double tap changes nothing
    runtime().Get<engine::Audio>().Play("Effects", "pop");
    // The tween may outlast the mask, so the callback checks this reference before using it.
    engine::Ref<Mask> self(this);
    engine::Tweens::Move(gameObject(), targetPosition, kFlightSeconds).OnComplete([self] {
        if (self) self->MoveCallBack();
    });
    engine::Tweens::Scale(gameObject(), targetScale, kFlightSeconds);
}

void Mask::MoveCallBack() {
    isMoved = true;
    面膜褶皱->SetActive(true);
    if (auto* layer = 面膜褶皱->GetComponent<engine::ScratchLayer>()) layer->Clear();
}

void Mask::RecordTarget() {
    targetPosition = transform().position();
    targetScale = transform().localScale;
}

void Mask::StartTarget() {
    startPositon = transform().position();
    startScale = transform().localScale;
}

}  // namespace game
