// TeachView: the holder of a scene's teaching overlay, reached as TeachView::Instance(). It has no
// behaviour of its own: the hub, the dressing scene and the make-up level switch `teachCanvas` on and off
// and fire triggers ("StoryTeach", "Teach", "MakeUpTeach") on `teachAnimator`. One per scene; a second
// one destroys itself (Singleton).
#pragma once

#include "engine/render/animator.h"
#include "engine/ui/canvas.h"
#include "game/state/singleton.h"

namespace game {

class TeachView : public Misc::Singleton<TeachView> {
public:
    engine::Canvas* teachCanvas = nullptr;
    engine::Animator* teachAnimator = nullptr;

    TeachView();
    const char* TypeName() const override { return "TeachView"; }

    // The usual moves, null-safe (an overlay without canvas or animator is a scene fault, logged once).
    void SetCanvasEnabled(bool on);
    // Switches the canvas's UI ray caster, so the overlay can let touches through to the UI below.
    void SetRaycasterEnabled(bool on);
    void Trigger(const std::string& name);

private:
    bool warned_ = false;
    void WarnMissing(const char* what);
};

}  // namespace game
