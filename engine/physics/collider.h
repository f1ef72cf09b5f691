// The 2D colliders: box, circle and polygon, all deriving Collider2DBase (which the core's trigger
// hooks pass around).
//
// A collider takes part in the physics world while it is enabled and its object is active in
// hierarchy. Its shape is local to its object (offset, size, radius, points) and follows the object's
// world transform, rotation and scale included. A trigger reports contacts (OnTriggerEnter2D / Stay /
// Exit on the behaviours of both objects) instead of colliding; ray casts see triggers too unless the
// world's settings say otherwise. The fields are plain members: the world notices a moved object at the
// next query and a changed size at the next fixed step (at once with ShapeChanged(); see world.h).
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/physics/shape.h"

namespace engine {

class Rigidbody2D;
class PhysicsWorld;

class Collider2DBase : public Component {
public:
    enum class Kind { Box, Circle, Polygon };

    bool isTrigger = false;
    Vec2 offset{};

    virtual Kind kind() const = 0;
    static const char* KindName(Kind k);

    // The body this collider moves with: a Rigidbody2D on its object or the nearest parent, if that
    // body is in the world (its object active). Null for a static collider.
    Rigidbody2D* attachedRigidbody() const;
    // Exact test against the current transform.
    bool OverlapPoint(Vec2 worldPoint) const;
    // The world shape from the object's current transform.
    void ComputeWorldShape(WorldShape& out) const;
    void ComputeWorldShape(const Affine2& world, WorldShape& out) const;

    BoundsKind Bounds(Rect& out) const override;  // world AABB
    void Inspect(Json& out) const override;

    uint64_t serial() const { return serial_; }  // creation order among colliders (a tie-break)
    // Makes queries see a changed offset / size / radius at once rather than after the next fixed step.
    void ShapeChanged();

    void OnEnable() override;
    void OnDisable() override;

protected:
    Collider2DBase();
    virtual void BuildShape(const Affine2& world, WorldShape& out) const = 0;
    // What the world compares to notice a changed shape without recomputing it.
    struct ShapeParams {
        float v[4] = {0, 0, 0, 0};
        uint32_t version = 0;
        bool operator==(const ShapeParams&) const = default;
    };
    virtual ShapeParams Params() const = 0;

private:
    friend class PhysicsWorld;
    int proxy_ = -1;
    uint64_t serial_;
};

class BoxCollider2D final : public Collider2DBase {
public:
    Vec2 size{1, 1};
    BoxCollider2D();
    Kind kind() const override { return Kind::Box; }
    const char* TypeName() const override { return "BoxCollider2D"; }

protected:
    void BuildShape(const Affine2& world, WorldShape& out) const override;
    ShapeParams Params() const override { return {{offset.x, offset.y, size.x, size.y}, 0}; }
};

class CircleCollider2D final : public Collider2DBase {
public:
    float radius = 0.5f;
    CircleCollider2D();
    Kind kind() const override { return Kind::Circle; }
    const char* TypeName() const override { return "CircleCollider2D"; }

protected:
    void BuildShape(const Affine2& world, WorldShape& out) const override;
    ShapeParams Params() const override { return {{offset.x, offset.y, radius, 0}, 0}; }
};

// One closed outline, concave allowed. The default is a unit square, like a fresh box.
class PolygonCollider2D final : public Collider2DBase {
public:
    PolygonCollider2D();
    Kind kind() const override { return Kind::Polygon; }
    const char* TypeName() const override { return "PolygonCollider2D"; }
    const std::vector<Vec2>& points() const { return points_; }
    // Fewer than three points make a collider that nothing hits (logged).
    void SetPoints(std::vector<Vec2> points);

protected:
    void BuildShape(const Affine2& world, WorldShape& out) const override;
    ShapeParams Params() const override { return {{offset.x, offset.y, 0, 0}, version_}; }

private:
    std::vector<Vec2> points_;
    uint32_t version_ = 0;
};

}  // namespace engine
