// PaintController: the scene's one brush: tool (Brush or Erase), colour and size. Paint surfaces read it
// every frame while they take a stroke; the game's paint tools set its colour ("the brush colour") and the
// level sets its tool. Inspect shows enabled, tool ("Brush" / "Erase") and color [r, g, b, a].
#pragma once

#include "engine/core/behaviour.h"
#include "engine/paint/paint_canvas.h"

namespace engine {

class PaintController : public Behaviour {
public:
    PaintTool tool = PaintTool::Brush;
    Color color{0, 0, 0, 1};
    float brushRadius = 20;  // screen pixels
    float hardness = 0.5f;   // the part of the radius painted at full strength

    PaintController();
    const char* TypeName() const override { return "PaintController"; }

    // The scene's controller: the first enabled one in the active scene, else in the persistent scene.
    static PaintController* Find(Runtime& runtime);
};

const char* PaintToolName(PaintTool t);

}  // namespace engine
