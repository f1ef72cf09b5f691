// Colliders: local shapes, world shapes, registration with the world, inspection.
#include "engine/physics/collider.h"

#include <atomic>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/world.h"

namespace engine {

namespace {
// Builds world shapes from the colliders' local outlines and keeps the colliders registered with
// PhysicsWorld. ComputeWorldShape hands the object's transform to the BuildShape of the box,
// circle or polygon; OverlapPoint and Bounds build a fresh shape that way on every call. OnEnable
// adds the collider to the world, OnDisable removes it, and ShapeChanged asks for a refresh in
// between. This counter gives each collider its serial, starting at 1.
std::atomic<uint64_t> g_nextColliderSerial{1};
}

// ---- Collider2DBase -----------------------------------------------------------------------------------

Collider2DBase::Collider2DBase() : serial_(g_nextColliderSerial++) {
    Field("isTrigger", &isTrigger);
    Field("offset", &offset);
}

const char* Collider2DBase::KindName(Kind k) {
    switch (k) {
        case Kind::Box: return "Box";
        case Kind::Circle: return "Circle";
        case Kind::Polygon: return "Polygon";
    }
    return "?";
}

Rigidbody2D* Collider2DBase::attachedRigidbody() const {
    Rigidbody2D* body = gameObject().GetComponentInParent<Rigidbody2D>();
    // A body that is not in the world counts as none; the search does not go on to another one.
    return body && body->inWorld() ? body : nullptr;
}

void Collider2DBase::ComputeWorldShape(const Affine2& world, WorldShape& out) const { BuildShape(world, out); }

void Collider2DBase::ComputeWorldShape(WorldShape& out) const {
    BuildShape(Affine2::World(transform()), out);
}

bool Collider2DBase::OverlapPoint(Vec2 p) const {
    WorldShape s;
    ComputeWorldShape(s);
    return s.Contains(p);
}

Component::BoundsKind Collider2DBase::Bounds(Rect& out) const {
    WorldShape s;
    ComputeWorldShape(s);
    out = s.box.ToRect();
    return BoundsKind::Collider;
}

void Collider2DBase::Inspect(Json& out) const {
    Component::Inspect(out);
    out["kind"] = KindName(kind());
}

void Collider2DBase::ShapeChanged() {
    if (proxy_ < 0) return;
    if (auto* world = runtime().TryGet<PhysicsWorld>()) world->Refresh(*this);
}

void Collider2DBase::OnEnable() { runtime().Get<PhysicsWorld>().Add(*this); }

void Collider2DBase::OnDisable() {
    // TryGet, unlike the Get in OnEnable, allows for there being no world left to leave.
    if (auto* world = runtime().TryGet<PhysicsWorld>()) world->Remove(*this);
}

// ---- shapes -------------------------------------------------------------------------------------------

BoxCollider2D::BoxCollider2D() { Field("size", &size); }

void BoxCollider2D::BuildShape(const Affine2& m, WorldShape& out) const {
    const float hx = size.x / 2, hy = size.y / 2;
    out.verts.resize(4);
    // Each corner is transformed by itself, so rotation and skew carry over. Size (2, 1) without
    // offset starts at local (-1, -0.5).
    out.verts[0] = m.Apply({offset.x - hx, offset.y - hy});
    out.verts[1] = m.Apply({offset.x + hx, offset.y - hy});
    out.verts[2] = m.Apply({offset.x + hx, offset.y + hy});
    out.verts[3] = m.Apply({offset.x - hx, offset.y + hy});
    out.SetPolygon();
}

CircleCollider2D::CircleCollider2D() { Field("radius", &radius); }

void CircleCollider2D::BuildShape(const Affine2& m, WorldShape& out) const {
    const float sx = std::sqrt(m.a * m.a + m.b * m.b), sy = std::sqrt(m.c * m.c + m.d * m.d);
    // A circle stays a circle under uneven scale by taking the larger axis: radius 0.5 at scales 2
    // and 3 becomes 1.5.
    out.SetCircle(m.Apply(offset), radius * std::max(sx, sy));
}

PolygonCollider2D::PolygonCollider2D() : points_{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}} {
    FieldGetter("points", [this] { return fields_detail::ToJson(points_); });
}

void PolygonCollider2D::SetPoints(std::vector<Vec2> points) {
    if (points.size() < 3)
        Log::Warning("physics", "PolygonCollider2D: an outline needs at least 3 points (got " +
                                    std::to_string(points.size()) + "); nothing will hit it");
    // A short outline is stored all the same, after the warning. The points have to be in place
    // before ShapeChanged has the world refresh this collider.
    points_ = std::move(points);
    ++version_;
    ShapeChanged();
}

void PolygonCollider2D::BuildShape(const Affine2& m, WorldShape& out) const {
    out.verts.resize(points_.size());
    // The offset is added in local space, so it turns and scales with the object.
    for (size_t i = 0; i < points_.size(); ++i) out.verts[i] = m.Apply(points_[i] + offset);
    out.SetPolygon();
}

}  // namespace engine
