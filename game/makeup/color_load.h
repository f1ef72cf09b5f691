// ColorLoad: shows a saved make-up picture on a paint surface when its scene starts, for any scene that
// wants her last make-up on show. The picture `name` (one of the make-up's picture names) goes into layer 1
// of `PaintManager` when it is stored and readable; the surface is then rendered and disabled, so it shows
// the picture and takes no painting. A picture never saved (or damaged: a warning) leaves the surface's
// scene picture.
#pragma once

#include <string>

#include "engine/core/behaviour.h"

namespace engine {
class PaintSurface;
}

namespace game {

class ColorLoad : public engine::Behaviour {
public:
    engine::PaintSurface* PaintManager = nullptr;
    std::string name;

    ColorLoad();
    const char* TypeName() const override { return "ColorLoad"; }
    void Start() override;
};

}  // namespace game
