// MoveNail: a nail piece of the manicure's nail-piece set. A press that lands on the piece's own polygon
// collider (nothing drawn in front of it there) plays "nails Click", remembers where the piece stood
// (orginPosition), flies it to targetPositon in 0.5 s (vfx plays on arrival), marks it moved and disables
// the behaviour, so the piece answers one tap only. The level's step back puts it back at orginPosition,
// clears isMoved and enables it again (PutBack).
//
// SavePosition is a scene tool: it takes the piece's current place as its target.
#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/math.h"

namespace engine {
class ParticleSystem;
class PolygonCollider2D;
}  // namespace engine

namespace game {

class MoveNail : public engine::Behaviour {
public:
    engine::Vec3 targetPositon{};
    bool isMoved = false;
    engine::Vec3 orginPosition{};
    engine::ParticleSystem* vfx = nullptr;

    static constexpr float kFlightSeconds = 0.5f;

    MoveNail();
    const char* TypeName() const override { return "MoveNail"; }
    void Start() override;
    void Update() override;

    void SavePosition();
    void MoveToPosition();
    // The level's step back: the piece stands at orginPosition again, unmoved and tappable. A flight
    // still under way is stopped first, or it would carry the piece onto its nail after all.
    void PutBack();

private:
    engine::PolygonCollider2D* collider_ = nullptr;
};

}  // namespace game
