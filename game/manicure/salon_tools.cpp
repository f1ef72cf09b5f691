/*
 * Two behaviours that poll the pointer every frame. One ties a looping sound to the time the
 * pointer is held. The other turns a press on its collider into the paint controller's colour,
 * then reads that colour back to set its own size, so bottles need no knowledge of each other.
 */
#include "game/manicure/salon_tools.h"

#include "engine/paint/paint_controller.h"
#include "engine/physics/physics.h"
#include "engine/render/sprite_renderer.h"
#include "game/kit/scratch_item.h"

namespace game {

// ---- ToolSound ----------------------------------------------------------------------------------------

ToolSound::ToolSound() {
    Field("name", &name);
    FieldGetter("controller", [this] { return controller.IsPlaying(); });
}

void ToolSound::Update() {
    const engine::Input& in = runtime().input;
    if (in.GetMouseButtonDown()) {
        // The handle is about to be overwritten, and a loop still running under it could no longer
        // be stopped from here.
        if (controller) controller.Stop();
        controller = runtime().Get<engine::Audio>().Play("Effects", name);
        controller.SetLoop(true);
    }
    if (in.GetMouseButtonUp() && controller) controller.Stop();
}

void ToolSound::OnDisable() {
    if (controller) controller.Stop();
}

// ---- PolishBottle -------------------------------------------------------------------------------------

PolishBottle::PolishBottle() {
    Field("color", &color);
    Field("tip", &tip);
}

void PolishBottle::Start() {
    collider_ = gameObject().GetComponent<engine::Collider2DBase>();
    // Update scales from this stored size, so the enlargement does not compound from frame to
    // frame.
    restScale_ = transform().localScale;
}

void PolishBottle::Update() {
    if (runtime().input.GetMouseButtonDown() && collider_) {
        engine::Vec3 p;
        if (ScratchItem::PointerWorld(p)) {
            const engine::RaycastHit2D hit = engine::Physics2D::Raycast(p.xy(), {0, 0});
            // Only the collider the ray reports counts, so a press that hits another one chooses
            // nothing here.
            if (hit && hit.collider == collider_) Choose();
        }
    }
    // A rest width of 2 becomes 2.3 while chosen; z keeps its rest value.
    const float s = chosen() ? kChosenScale : 1.f;
    transform().localScale = {restScale_.x * s, restScale_.y * s, restScale_.z};
}

void PolishBottle::Choose() {
    if (engine::PaintController* pc = engine::PaintController::Find(runtime())) pc->color = color;
    if (tip) tip->color = color;
    runtime().Get<engine::Audio>().Play("Effects", "click");
}

bool PolishBottle::chosen() const {
    const engine::PaintController* pc = engine::PaintController::Find(runtime());
    // The match is by colour, so bottles sharing a colour are enlarged together; without a paint
    // controller none is.
    return pc && pc->color == color;
}

}  // namespace game
