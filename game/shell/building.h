// Buliding (the name is the game's own): a building of the hub that leads to a scene. A tap on its
// polygon collider (a zero-length ray on the layer "Default", at most 30 units) makes it pulse to
// scaleRate and back over scaleTimeSpan seconds and then starts the fade into scene SceneIndex.
//
// isShowAddPopup is the hub's input block: while it is set, taps on buildings, story bubbles and the book
// do nothing. The first hub start sets it around the loading view; the settings popup, the diamond popup
// and the album hold it while they are open (HoldBlock / ReleaseBlock: the block lifts when the last
// holder has closed).
//
// Taps that would start a second scene change are ignored: a tap on a building that is already pulsing,
// on another building while one pulses, or on any building once the scene is fading out.
#pragma once

#include "engine/core/behaviour.h"

namespace engine {
class PolygonCollider2D;
class SpriteRenderer;
}  // namespace engine

namespace game {

class Buliding : public engine::Behaviour {
public:
    int SceneIndex = 0;
    float scaleTimeSpan = 1;
    float scaleRate = 1.2f;

    static bool isShowAddPopup();
    static void SetShowAddPopup(bool on);
    // A popup that blocks the hub while it exists.
    static void HoldBlock();
    static void ReleaseBlock();
    // The block, or a scene change already under way: what the hub's tap handlers check.
    static bool HubTapsBlocked();

    Buliding();
    const char* TypeName() const override { return "Buliding"; }
    void Update() override;

    // Starts the fade into SceneIndex (called by name after the pulse).
    void ChangeScene();
    bool isPulsing() const;

    // The world point under the pointer (main camera), for the hub's tap handlers.
    static bool PointerWorldPoint(engine::Vec2& out);
};

}  // namespace game
