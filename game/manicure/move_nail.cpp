/*
 * Turns a tap on a nail piece into a tweened flight to its target, and undoes it on request.
 * Update disables the behaviour after the tap, which ends its own polling until PutBack enables it
 * again.
 */
#include "game/manicure/move_nail.h"

#include "engine/audio/audio.h"
#include "engine/physics/physics.h"
#include "engine/render/particles.h"
#include "engine/tween/tweens.h"
#include "game/kit/scratch_item.h"

namespace game {

MoveNail::MoveNail() {
    Field("targetPositon", &targetPositon);
    Field("isMoved", &isMoved);
    Field("orginPosition", &orginPosition);
    Field("vfx", &vfx);
}

void MoveNail::Start() { collider_ = gameObject().GetComponent<engine::PolygonCollider2D>(); }

void MoveNail::Update() {
    if (!runtime().input.GetMouseButtonDown() || !collider_) return;
    engine::Vec3 p;
    if (!ScratchItem::PointerWorld(p)) return;
    // With a zero direction the ray is a test of the single point under the pointer.
    const engine::RaycastHit2D hit = engine::Physics2D::Raycast(p.xy(), {0, 0});
    if (!hit || hit.collider != collider_) return;
    runtime().Get<engine::Audio>().Play("Effects", "nails Click");
    // Has to be read before the flight starts, since PutBack returns the piece to this place.
    orginPosition = transform().position();
    MoveToPosition();
    isMoved = true;
    SetEnabled(false);
}

void MoveNail::SavePosition() { targetPositon = transform().position(); }

void MoveNail::MoveToPosition() {
    // The callback runs 0.5 s later, so it checks that the piece still exists before touching vfx.
    engine::Ref<MoveNail> self(this);
    engine::Tweens::Move(gameObject(), targetPositon, kFlightSeconds).OnComplete([self] {
        if (self && self->vfx) self->vfx->Play();
    });
}

void MoveNail::PutBack() {
    engine::Tweens::Kill(gameObject());
    transform().SetPosition(orginPosition);
    isMoved = false;
    SetEnabled(true);
}

}  // namespace game
