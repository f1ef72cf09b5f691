// FaceLayer: a make-up layer (scratch layer, paint surface or plain sprite) that lies on the girl's face.
// The scene places it by the art's layout; when the scene starts it moves under the rig joint that carries
// the piece it covers, keeping its place, so it breathes and tilts with her, and it sorts just in front of
// that piece (the same sorting order, a hair nearer the camera): the rig makes its pieces after the scene's
// other objects, so the order alone would put the piece in front. Layers over the same piece keep the
// order in which the scene lists them.
#pragma once

#include <string>

#include "engine/core/behaviour.h"

namespace game {

class CharacterRig;

class FaceLayer : public engine::Behaviour {
public:
    CharacterRig* girl = nullptr;
    std::string over;  // the rig piece this layer lies over ("head", "brows", "eyes_closed" ...)

    static constexpr float kNearer = 0.001f;  // world units towards the camera

    FaceLayer();
    const char* TypeName() const override { return "FaceLayer"; }
    void Start() override;
};

}  // namespace game
