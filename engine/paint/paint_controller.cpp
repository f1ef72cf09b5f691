// PaintController: see paint_controller.h.
#include "engine/paint/paint_controller.h"

#include "engine/core/runtime.h"

namespace engine {

// Registers the brush settings for inspection and finds the enabled controller that
// PaintSurface::Update reads while it paints.
const char* PaintToolName(PaintTool t) { return t == PaintTool::Erase ? "Erase" : "Brush"; }

PaintController::PaintController() {
    FieldGetter("tool", [this] { return Json(PaintToolName(tool)); });
    Field("color", &color);
    Field("brushRadius", &brushRadius);
}

PaintController* PaintController::Find(Runtime& runtime) {
    for (Scene* s : {&runtime.activeScene(), &runtime.persistentScene()})
        for (PaintController* c : s->FindAll<PaintController>(false))
            if (c->enabled()) return c;
    // Null is a normal answer: PaintSurface::Update then leaves the canvas as it is for that
    // frame.
    return nullptr;
}

}  // namespace engine
