// The make-up's painting tools. They derive from ScratchItem for its two fields (Offset: pivot -> tip;
// originPosition: home) and its conventions, and replace its start and per-frame step with their own:
//
//   PaintItem      a pen, pencil or lipstick. It moves only when the press began on its own collider (p2d);
//                  while held the scene's brush has the tool's colour (the colour of its own sprite, read
//                  every frame), and the enabled paint surface under the finger, which lies under the tip,
//                  takes the paint. Any press stops its wobble; any release sends it home.
//   Stick          the handle of a PaintItem (a child of it): grabbing the handle moves the whole tool with
//                  no tip offset and also gives the brush the tool's colour; a release glides the tool home.
//   (Both also carry `brushRadius`: the brush's size, in screen pixels of the 1920-high design, set with
//   the colour, so a fine liner and a fluffy shadow brush share the one brush; 0 leaves the size as it is.)
//   EyeShadowItem  a brush that follows any held finger (no grab test) and takes the colour of the palette
//                  swatch under the finger: a swatch is any object there with a collider and a sprite; its
//                  first child is its frame, the only one shown. The first pick ends the eyebrow teaching
//                  for good (isteachMakeUp, saved).
//
// "Going home" is two 0.5 s glides to originPosition, then the wobble (RotateLoop) comes back. The brush is
// the scene's PaintController, found by the name of the object that carries it ("PaintController").
#pragma once

#include "engine/core/math.h"
#include "game/kit/scratch_item.h"

namespace engine {
class PaintController;
class PolygonCollider2D;
class SpriteRenderer;
}  // namespace engine

namespace game {

class PaintItem : public ScratchItem {
public:
    engine::Color color{1, 1, 1, 1};
    engine::PolygonCollider2D* p2d = nullptr;
    bool isDrag = false;
    engine::PaintController* paintController = nullptr;
    float brushRadius = 0;

    PaintItem();
    const char* TypeName() const override { return "PaintItem"; }
    void Start() override;
    void Update() override;

    // The brush takes the tool's colour (the handle was grabbed).
    void DragStick();
};

class Stick : public engine::Behaviour {
public:
    engine::PolygonCollider2D* p2d = nullptr;
    bool isDrag = false;

    Stick();
    const char* TypeName() const override { return "Stick"; }
    void Start() override;
    void Update() override;
};

class EyeShadowItem : public ScratchItem {
public:
    engine::Color color{1, 1, 1, 1};
    engine::PolygonCollider2D* p2d = nullptr;
    bool isDrag = false;
    engine::PaintController* paintController = nullptr;
    float brushRadius = 0;

    EyeShadowItem();
    const char* TypeName() const override { return "EyeShadowItem"; }
    void Start() override;
    void Update() override;

private:
    void Pick();
};

namespace paint_tools {

// The name of the object that carries the scene's paint controller.
constexpr const char* kControllerObject = "PaintController";

// The scene's paint controller: on the object of that name, else the first enabled one (logged).
engine::PaintController* FindController();
// Sets the brush colour at once, and its size when `designRadius` > 0 (pixels of the 1920-high design,
// kept at the same world size on any screen). Nothing without a controller.
void SetBrush(engine::PaintController* controller, engine::Color c, float designRadius);
// Stops the tool's wobble (kills its name's tweens, disables its RotateLoop, restores its rest angle).
void StopWobble(ScratchItem& tool);
// Two 0.5 s glides to originPosition, then the wobble again.
void GoHome(ScratchItem& tool);

}  // namespace paint_tools

}  // namespace game
