/*
 * Loads one stored picture into a paint surface, draws it and switches the surface off, all within
 * Start.
 */
#include "game/makeup/color_load.h"

#include "engine/core/log.h"
#include "engine/paint/paint_surface.h"
#include "game/makeup/makeup_pictures.h"

namespace game {

ColorLoad::ColorLoad() {
    Field("PaintManager", &PaintManager);
    Field("name", &name);
}

void ColorLoad::Start() {
    if (!PaintManager) {
        engine::Log::Warning("makeup", "ColorLoad on '" + gameObject().name + "' has no paint surface");
        return;
    }
    MakeUpPictures::LoadInto(*PaintManager, name, 512, 512);
    PaintManager->Render();
    // Comes last, so that the picture is drawn before the surface is switched off.
    PaintManager->SetEnabled(false);
}

}  // namespace game
