// Rigidbody2D integration (semi-implicit Euler, drag as 1 / (1 + drag * dt), the usual damping form).
#include "engine/physics/rigidbody.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/physics/world.h"

namespace engine {

// Advances a body by one fixed step and hands it to the physics world while it is enabled.
// AddForce, MovePosition and MoveRotation only record input, except that an impulse changes
// velocity at once; Integrate then consumes the forces and targets and writes the transform.
// Velocity is updated before position, so a step already moves by its own acceleration.
Rigidbody2D::Rigidbody2D() {
    Field("bodyType", &bodyType);
    Field("velocity", &velocity);
    Field("angularVelocity", &angularVelocity);
    Field("gravityScale", &gravityScale);
    Field("drag", &drag);
    Field("mass", &mass);
    Field("simulated", &simulated);
}

void Rigidbody2D::Inspect(Json& out) const {
    Component::Inspect(out);
    static const char* kTypes[] = {"Dynamic", "Kinematic", "Static"};
    const int t = int(bodyType);
    out["bodyTypeName"] = t >= 0 && t <= 2 ? kTypes[t] : "?";
}

Vec2 Rigidbody2D::position() const { return transform().position().xy(); }
float Rigidbody2D::rotation() const { return transform().rotation(); }

void Rigidbody2D::MovePosition(Vec2 p) {
    // Only one target is kept, so the last call before the step wins.
    hasMoveTarget_ = true;
    moveTarget_ = p;
}

void Rigidbody2D::MoveRotation(float degrees) {
    hasRotationTarget_ = true;
    rotationTarget_ = degrees;
}

void Rigidbody2D::AddForce(Vec2 f, ForceMode2D mode) {
    if (bodyType != RigidbodyType2D::Dynamic) return;  // only dynamic bodies respond to forces
    // A zero or negative mass counts as 1, which avoids dividing by zero; Integrate applies the
    // same rule to accumulated forces.
    const float m = mass > 0 ? mass : 1;
    if (mode == ForceMode2D::Impulse)
        velocity += f / m;
    else
        force_ += f;
}

void Rigidbody2D::Integrate(float dt, Vec2 gravity) {
    Transform& tr = transform();
    if (bodyType == RigidbodyType2D::Dynamic) {
        const float m = mass > 0 ? mass : 1;
        velocity += (gravity * gravityScale + force_ / m) * dt;
        // The divisor exceeds 1, so drag slows the body but cannot reverse it: drag 5 with dt 0.02
        // scales velocity by 1 / 1.1, about 0.909.
        if (drag > 0) velocity = velocity * (1 / (1 + drag * dt));
        if (angularDrag > 0) angularVelocity *= 1 / (1 + angularDrag * dt);
    }
    force_ = {};
    // Must come before the position is written, or a NaN or infinity would reach the transform.
    if (!std::isfinite(velocity.x) || !std::isfinite(velocity.y)) {
        Log::Warning("physics", "Rigidbody2D on '" + gameObject().name + "': velocity is not finite; stopped");
        velocity = {};
    }
    if (bodyType != RigidbodyType2D::Static) {
        const Vec3 p = tr.position();
        // A target replaces this step's motion but leaves velocity intact, so the body resumes
        // with it next step. World z is kept.
        if (hasMoveTarget_)
            tr.SetPosition({moveTarget_.x, moveTarget_.y, p.z});
        else if (velocity.x != 0 || velocity.y != 0)
            tr.SetPosition({p.x + velocity.x * dt, p.y + velocity.y * dt, p.z});
        // freezeRotation blocks angular velocity only; an explicit target still turns the body.
        if (hasRotationTarget_)
            tr.SetRotation(rotationTarget_);
        else if (angularVelocity != 0 && !freezeRotation)
            tr.SetRotation(tr.rotation() + angularVelocity * dt);
    } else if (hasMoveTarget_ || hasRotationTarget_) {
        // A static body ignores its velocity yet still goes to an explicit target.
        const Vec3 p = tr.position();
        if (hasMoveTarget_) tr.SetPosition({moveTarget_.x, moveTarget_.y, p.z});
        if (hasRotationTarget_) tr.SetRotation(rotationTarget_);
    }
    hasMoveTarget_ = hasRotationTarget_ = false;
}

void Rigidbody2D::OnEnable() { runtime().Get<PhysicsWorld>().Add(*this); }

void Rigidbody2D::OnDisable() {
    // Uses TryGet so that disabling a body does nothing when the runtime has no physics world.
    if (auto* world = runtime().TryGet<PhysicsWorld>()) world->Remove(*this);
}

}  // namespace engine
