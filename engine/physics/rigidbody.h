// Rigidbody2D: makes its object (and the colliders on it and its children) a moving body.
//
// Enough for the game's bodies, no contact solver: a Dynamic body integrates gravity (times
// gravityScale), forces and linear/angular drag into its velocity and its velocity into its object's
// world position and rotation, at every fixed step; a Kinematic body moves by its velocity only; a Static
// body does not move by itself. MovePosition / MoveRotation place the body at the next fixed step
// (instead of its velocity for that step), which is how dragged or scripted bodies move. Nothing pushes
// bodies apart: colliders only report trigger contacts and answer queries.
//
// A body matters to contacts too: trigger contacts need a body on at least one side (see world.h).
#pragma once

#include "engine/core/object.h"

namespace engine {

enum class RigidbodyType2D { Dynamic = 0, Kinematic = 1, Static = 2 };
enum class ForceMode2D { Force, Impulse };

class Rigidbody2D final : public Component {
public:
    RigidbodyType2D bodyType = RigidbodyType2D::Dynamic;
    Vec2 velocity{};
    float angularVelocity = 0;  // degrees per second
    float gravityScale = 1;
    float drag = 0;
    float angularDrag = 0.05f;
    float mass = 1;
    bool simulated = true;  // false: the body neither moves nor counts for contacts
    bool freezeRotation = false;

    Rigidbody2D();
    const char* TypeName() const override { return "Rigidbody2D"; }
    void Inspect(Json& out) const override;

    bool isKinematic() const { return bodyType == RigidbodyType2D::Kinematic; }
    Vec2 position() const;
    float rotation() const;
    void MovePosition(Vec2 worldPosition);
    void MoveRotation(float worldDegrees);
    void AddForce(Vec2 force, ForceMode2D mode = ForceMode2D::Force);
    // Registered with the world (enabled, object active, simulated).
    bool inWorld() const { return index_ >= 0 && simulated; }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    void Integrate(float dt, Vec2 gravity);
    int index_ = -1;
    bool hasMoveTarget_ = false;
    Vec2 moveTarget_{};
    bool hasRotationTarget_ = false;
    float rotationTarget_ = 0;
    Vec2 force_{};
};

}  // namespace engine
