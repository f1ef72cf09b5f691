/*
 * Drags a tool with the pointer and sends it home on release. Update runs pick-up before follow,
 * so in the press frame the wobble has already been stopped when the tool moves. Home is wherever
 * the tool stood at Start.
 */
#include "game/kit/scratch_item.h"

#include "engine/core/camera.h"
#include "engine/core/runtime.h"
#include "engine/tween/tweens.h"
#include "game/behaviours/rotate_loop.h"

namespace game {

ScratchItem::ScratchItem() {
    Field("Offset", &Offset);
    Field("originPosition", &originPosition);
}

void ScratchItem::Start() { originPosition = transform().position(); }

void ScratchItem::Update() {
    const engine::Input& in = runtime().input;
    if (in.GetMouseButtonDown()) PickUp();
    if (in.GetMouseButton()) FollowPointer();
    if (in.GetMouseButtonUp()) GlideHome();
}

// Without a child the stored offset is kept. A tip at (2.5, 1) on a tool at (2, 0) gives (0.5, 1),
// so FollowPointer puts the pivot at (2.5, 2) for a pointer at (3, 3).
void ScratchItem::RecordOffset() {
    if (transform().childCount() == 0) return;
    const engine::Vec3 tip = transform().GetChild(0)->position();
    const engine::Vec3 self = transform().position();
    Offset = {tip.x - self.x, tip.y - self.y};
}

RotateLoop* ScratchItem::rotateLoop() const { return gameObject().GetComponent<RotateLoop>(); }

bool ScratchItem::PointerWorld(engine::Vec3& out) {
    engine::Camera* cam = engine::Camera::main();
    if (!cam) return false;
    const engine::Vec2 p = engine::Runtime::Current().input.mousePosition();
    out = cam->ScreenToWorldPoint({p.x, p.y, 0});
    return true;
}

void ScratchItem::PickUp() {
    // Only the wobble carries the object's name as its id: a glide home in progress keeps running.
    engine::Tweens::Kill(engine::TweenKey(gameObject().name));
    if (RotateLoop* loop = rotateLoop()) {
        loop->SetEnabled(false);
        transform().SetRotation(loop->orginalRotation);
    }
}

void ScratchItem::FollowPointer() {
    engine::Vec3 p;
    if (!PointerWorld(p)) return;
    transform().SetPosition({p.x - Offset.x, p.y - Offset.y, 0});
}

void ScratchItem::GlideHome() {
    // The glide outlives this call, so its callback checks a Ref in case the tool is gone by then.
    engine::Ref<ScratchItem> self(this);
    engine::Tweens::Move(gameObject(), originPosition, 0.5f).OnComplete([self] {
        if (!self) return;
        if (RotateLoop* loop = self->rotateLoop()) loop->SetEnabled(true);
    });
}

}  // namespace game
