// BathBall: the bath ball must first be tapped. A press that lands on the ball's own collider starts
// the foam filling it (its bubble sprite fades in over 1 s); one second later InvokeItem plays
// "Wet-brush", switches on the ball's sound-while-pressed behaviour, marks the ball done and hands over to
// the bath controller (clickBubble: the ball's draggable tool on, this behaviour off, the foam layer's
// input on). Disabling the ball stops the sound it started, so "Wet-brush" stops in the frame it began.
// Later taps are ignored until a restart of the bath resets isclick and isdone.
#pragma once

#include "engine/audio/audio.h"
#include "engine/core/behaviour.h"

namespace engine {
class PolygonCollider2D;
class SpriteRenderer;
}  // namespace engine

namespace game {

class Hairdryer;
class ScratchItem;

class BathBall : public engine::Behaviour {
public:
    engine::PolygonCollider2D* p2d = nullptr;
    engine::SpriteRenderer* bubble = nullptr;
    game::ScratchItem* ScratchItem = nullptr;  // the ball's tool; the ball itself does not use it
    bool isclick = false;
    bool isdone = false;
    engine::SoundController Controller;
    Hairdryer* sound = nullptr;

    static constexpr float kFillSeconds = 1.f;

    BathBall();
    const char* TypeName() const override { return "BathBall"; }
    void Update() override;
    void OnDisable() override;

    void InvokeItem();
};

}  // namespace game
