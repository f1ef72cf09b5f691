/*
 * Wraps the teaching overlay's canvas and animator in calls that do nothing but warn when the
 * reference they need is unset.
 */
#include "game/behaviours/teach_view.h"

#include "engine/core/log.h"

namespace game {

TeachView::TeachView() {
    // References, so a scene description binds them by name.
    Field("teachCanvas", &teachCanvas);
    Field("teachAnimator", &teachAnimator);
    FieldGetter("canvasEnabled", [this] { return teachCanvas && teachCanvas->enabled(); });
}

// One flag serves both references: after a warning about the canvas, an unset animator is no
// longer reported.
void TeachView::WarnMissing(const char* what) {
    if (warned_) return;
    warned_ = true;
    engine::Log::Warning("teach", std::string("the teaching overlay has no ") + what);
}

void TeachView::SetCanvasEnabled(bool on) {
    if (!teachCanvas) return WarnMissing("canvas");
    teachCanvas->SetEnabled(on);
}

void TeachView::SetRaycasterEnabled(bool on) {
    if (!teachCanvas) return WarnMissing("canvas");
    // A canvas without a ray caster is accepted silently, unlike an unset canvas.
    if (auto* rc = teachCanvas->gameObject().GetComponent<engine::GraphicRaycaster>()) rc->SetEnabled(on);
}

void TeachView::Trigger(const std::string& name) {
    if (!teachAnimator) return WarnMissing("animator");
    teachAnimator->SetTrigger(name);
}

}  // namespace game
