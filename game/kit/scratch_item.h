// ScratchItem: the behaviour of every hand-held tool of the mini-games (bath ball, hair dryer, beauty
// device, brushes, files ...). While enabled it sticks to the player's finger:
//   - pick-up (the pointer went down anywhere): the idle wobble stops (tweens whose id is the object's
//     name are killed, the RotateLoop is disabled and the rest rotation restored);
//   - follow (the pointer is held, the press frame included): the tool's tip, pivot + Offset, sits under
//     the finger, at depth 0 whatever the home depth;
//   - release: a 0.5 s glide back to originPosition, after which the wobble is enabled again.
// There is no hit test: a press anywhere brings the enabled tool under the finger, so a level enables at
// most one tool at a time. The tool does no work; the scratch layers and paint surfaces under the finger
// do. Turning the tool off mid-drag leaves it where it is.
//
// originPosition is taken once, when the tool starts. Derived tools (PaintItem, EyeShadowItem) keep the
// fields and conventions and reuse PickUp / FollowPointer / GlideHome with their own per-frame step.
#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/math.h"

namespace game {

class RotateLoop;

class ScratchItem : public engine::Behaviour {
public:
    engine::Vec2 Offset{};           // pivot -> working tip, world units (scene setting)
    engine::Vec3 originPosition{};   // home, recorded when the tool starts

    ScratchItem();
    const char* TypeName() const override { return "ScratchItem"; }
    void Start() override;
    void Update() override;

    // Offset = first child's world position minus the tool's (the child marks the tip). A scene tool.
    void RecordOffset();

    // The drag step's three parts, for derived tools.
    void PickUp();
    void FollowPointer();
    void GlideHome();

    // The pointer's world point through the main camera; false when the scene has no main camera.
    static bool PointerWorld(engine::Vec3& out);
    RotateLoop* rotateLoop() const;
};

}  // namespace game
