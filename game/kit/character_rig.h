// CharacterRig: the girl or one of her dogs, put together from the anchored pieces of
// content/art/character (see that folder's README for the layouts, anchors and draw order).
//
// The object carrying the rig stands on the figure's layout origin (the girl: between her soles; a dog:
// the ground under its body). On Awake the rig makes one child object per piece, placed by the piece's
// anchor at the chosen framing (percent of the authored size), inside joint objects that animations turn
// or scale: the girl's "Upper" (hips: breathing), "Head" (neck: tilts), "ArmL"/"ArmR" (shoulders); a dog's
// "Body" (hips: sitting), "Head" (neck: sniffing), "Tail", legs. Pieces sort back to front from
// `sortingOrder` on, so a scene reserves that many orders (kGirlOrders / kDogOrders) for a figure.
//
// Expressions: eyes open or closed, one mouth at a time. Idle life and reactions live in their own
// behaviours (girl_idle.h, dog_idle.h, reactions.h), which drive this one.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/math.h"

namespace engine {
class SpriteRenderer;
}

namespace game {

enum class Mouth { Neutral, Smile, Ooh };

class CharacterRig : public engine::Behaviour {
public:
    static constexpr int kGirlOrders = 24;
    static constexpr int kDogOrders = 12;

    std::string figure = "girl";  // "girl", "dog1" (floppy ears), "dog2" (pointed ears)
    int framing = 40;             // percent of the authored layout (hub 40, bath 100, make-up 200)
    bool withBody = true;         // the girl's body pieces; a face close-up leaves them out
    bool withLegs = true;         // legs and feet; a girl sitting in the tub has none showing below it
    bool withHair = true;         // the girl's hair; a scene with hair layers of its own (the bath) leaves it out
    // Every piece at `sortingOrder`, drawn back to front in creation order: the figure takes one order
    // among a scene's layers instead of one per piece.
    bool packed = false;
    float armL = 0, armR = 0;     // the arms' resting turn at the shoulders (degrees, counter-clockwise)
    std::string sortingLayer = "Default";
    int sortingOrder = 0;         // the backmost piece's order

    CharacterRig();
    const char* TypeName() const override { return "CharacterRig"; }
    void Awake() override;

    // Builds the pieces now (Awake does it once; later calls do nothing). False for an unknown figure.
    bool Build();
    bool built() const { return built_; }
    bool isGirl() const { return figure == "girl"; }

    // A piece ("head", "eyes_open", "dog1_tail" is "tail") or joint ("Head", "Upper", "Body", "Tail") by
    // name; null when the figure has none.
    engine::GameObject* Piece(const std::string& name) const;
    engine::SpriteRenderer* Renderer(const std::string& piece) const;
    engine::GameObject* Joint(const std::string& name) const;

    // The world point of a point of the figure's layout (SVG units, y down), following the joints'
    // current poses only through the root (effects at her face use it).
    engine::Vec3 LayoutToWorld(engine::Vec2 layoutPoint) const;
    float scale() const { return framing / 100.f; }

    void SetEyesClosed(bool closed);
    bool eyesClosed() const { return eyesClosed_; }
    void SetMouth(Mouth m);
    Mouth mouth() const { return mouth_; }
    // Where the eyes look: an offset in layout units (at most a few), applied to the open eyes.
    void SetGaze(engine::Vec2 layoutOffset);
    engine::Vec2 gaze() const { return gaze_; }

    // An expression held for `seconds` (mouth, and happy closed eyes if asked), then back to neutral
    // with open eyes. A newer expression replaces the one showing. Blinks wait while one shows.
    void Express(Mouth m, bool closedEyes, float seconds);
    bool expressing() const { return expressionLeft_ > 0; }
    void Update() override;

    // Every piece's renderer, for tinting or fading the whole figure.
    const std::vector<engine::SpriteRenderer*>& renderers() const { return renderers_; }

private:
    bool built_ = false;
    bool eyesClosed_ = false;
    Mouth mouth_ = Mouth::Neutral;
    engine::Vec2 gaze_{};
    float expressionLeft_ = 0;
    engine::Vec2 eyesRest_{};
    engine::Vec2 origin_{};
    std::unordered_map<std::string, engine::GameObject*> pieces_, joints_;
    std::vector<engine::SpriteRenderer*> renderers_;
};

}  // namespace game
