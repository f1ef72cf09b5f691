// The 2D physics world: the colliders and bodies of a runtime, queries, and trigger contacts.
// Reach it as `runtime.Get<PhysicsWorld>()` or through the free functions of physics2d.h.
//
// Queries see the transforms as they are at the call (settings.autoSyncTransforms): the world keeps
// each collider's world shape and a compact snapshot of the transforms it came from, and recomputes only
// the shapes whose transforms changed. Shape parameters (offset, size, radius) are compared at every
// fixed step and full SyncTransforms(), and at every query for colliders enabled since the last fixed
// step (so "add the component, then set its size" works at once); a long-lived collider whose size a
// script changes is seen by queries after the next fixed step. SetPoints takes effect at once. A uniform grid of settings.cellSize world
// units holds the world boxes, so a point query looks at one cell.
//
// The front-most rule of a point query: among the colliders containing the point, the one drawn in
// front wins: higher sorting layer, then higher sorting order (from the pluggable front-key function,
// which the renderer installs; (0, 0) without one), then smaller world z, then the object created later
// (then the collider created later, for two on one object).
//
// Trigger contacts are evaluated at every fixed step, after the bodies moved. A pair is in contact when
// the shapes overlap, at least one of the two is a trigger, at least one has an attached body
// (settings.triggersNeedBody; the usual 2D rule, so two static colliders never report), the two are not
// on the same body, and the layer pair is not ignored. Events of a step go out after the step's
// detection, exits first, then enters, then stays, in pair order; each goes to every enabled behaviour of
// both objects (and of the body's object when the body sits on a parent). Enter is sent on the first step
// of a contact, Stay on each following one, Exit on the first step without it: a collider disabled (or its
// object deactivated) while touching gets its Exit at the next step. A collider destroyed while touching
// ends its contacts silently: there is no object left to pass to the other side.
#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <unordered_map>
#include <vector>

#include "engine/core/runtime.h"
#include "engine/physics/cell_map.h"
#include "engine/physics/collider.h"
#include "engine/physics/layers.h"
#include "engine/physics/shape.h"

namespace engine {

class Rigidbody2D;

struct FrontKey {
    int sortingLayer = 0;  // the sorting layer's order value
    int sortingOrder = 0;
};
using FrontKeyFn = std::function<FrontKey(const GameObject&)>;

// A ray cast's result; transient (valid until objects are destroyed). False when nothing was hit.
struct RaycastHit2D {
    Collider2DBase* collider = nullptr;
    Vec2 point{};
    Vec2 normal{};
    float distance = 0;
    float fraction = 0;  // distance / the cast's length (0 for point casts and unlimited rays)
    explicit operator bool() const { return collider != nullptr; }
    GameObject* gameObject() const { return collider ? &collider->gameObject() : nullptr; }
    Rigidbody2D* rigidbody() const { return collider ? collider->attachedRigidbody() : nullptr; }
};

class PhysicsWorld : public Service {
public:
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    struct Settings {
        Vec2 gravity{0, -9.81f};
        bool queriesHitTriggers = true;
        bool autoSyncTransforms = true;  // false: queries use the shapes of the last sync / fixed step
        bool triggersNeedBody = true;
        float cellSize = 1.f;            // world units; changing it takes effect at the next sync
    };
    Settings settings;

    explicit PhysicsWorld(Runtime& runtime);
    ~PhysicsWorld() override;

    void FixedStep(float dt) override { Simulate(dt); }
    // One step: bodies move, shapes sync, trigger contacts are found and their events delivered.
    void Simulate(float dt);
    // Brings every shape up to date: transforms and shape parameters.
    void SyncTransforms();

    void SetFrontKey(FrontKeyFn fn) { frontKey_ = std::move(fn); }

    // ---- queries. Disabled colliders and inactive objects are never seen. Depth filters world z.
    // A zero direction reports the front-most collider containing the point; otherwise the nearest
    // collider along the ray (a start inside one hits it at distance 0), ties by the front-most rule.
    RaycastHit2D Raycast(Vec2 origin, Vec2 direction, float distance = kInfinity,
                         int layerMask = Layers::kDefaultRaycastLayers, float minDepth = -kInfinity,
                         float maxDepth = kInfinity);
    // Every hit, nearest first (a zero direction: every collider containing the point, front-most first).
    std::vector<RaycastHit2D> RaycastAll(Vec2 origin, Vec2 direction, float distance = kInfinity,
                                         int layerMask = Layers::kDefaultRaycastLayers,
                                         float minDepth = -kInfinity, float maxDepth = kInfinity);
    Collider2DBase* OverlapPoint(Vec2 point, int layerMask = Layers::kDefaultRaycastLayers,
                                 float minDepth = -kInfinity, float maxDepth = kInfinity);
    std::vector<Collider2DBase*> OverlapPointAll(Vec2 point, int layerMask = Layers::kDefaultRaycastLayers,
                                                 float minDepth = -kInfinity, float maxDepth = kInfinity);

    // ---- contacts
    void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    bool GetIgnoreLayerCollision(int layerA, int layerB) const;
    bool IsTouching(const Collider2DBase& a, const Collider2DBase& b) const;
    int contactCount() const { return int(contacts_.size()); }
    int colliderCount() const { return liveProxies_; }

    // ---- registration (colliders and bodies call these from OnEnable / OnDisable)
    void Add(Collider2DBase& c);
    void Remove(Collider2DBase& c);
    void Refresh(Collider2DBase& c);  // recompute its shape now
    void Add(Rigidbody2D& b);
    void Remove(Rigidbody2D& b);

private:
    static constexpr int kMaxLevels = 6;
    struct Level {
        const Transform* t;
        Vec3 pos;
        float rot;
        Vec3 scale;
    };
    // What the per-query check reads, one cache line per collider: the object's own transform values
    // and its parent. Deeper levels are compared from the Proxy.
    struct Hot {
        const Transform* leaf = nullptr;  // null: a free slot
        const Transform* parent = nullptr;
        Vec3 pos;
        float rot = 0;
        Vec3 scale;
        int depth = -1;  // levels in the snapshot; -1: recompute at the next sync
    };
    struct Proxy {
        Collider2DBase* collider = nullptr;  // null: a free slot
        GameObject* object = nullptr;
        uint64_t serial = 0;
        WorldShape shape;
        float z = 0;
        Level levels[kMaxLevels];            // [0] is the object's own (also in Hot)
        Collider2DBase::ShapeParams params;
        Rigidbody2D* body = nullptr;
        uint32_t bodyVersion = 0;
        int cx0 = 0, cy0 = 0, cx1 = -1, cy1 = -1;  // grid cells held (empty when cx1 < cx0)
        bool big = false;                    // too large for the grid: in big_ instead
        bool trigger = false;                // isTrigger as of the last full sync (contacts use it)
        uint32_t stamp = 0;                  // query de-duplication
        std::vector<Behaviour*> receivers;   // the object's behaviours, for trigger events
        size_t receiversFor = size_t(-1);    // the component count they were collected at
    };
    struct Contact {
        uint64_t lo, hi;  // collider serials, lo < hi
        Collider2DBase* a;
        ObjectId aOwner;
        Collider2DBase* b;
        ObjectId bOwner;
        ObjectId aBody, bBody;  // the body's object when it is a parent (it hears the events too)
        bool operator<(const Contact& o) const { return lo != o.lo ? lo < o.lo : hi < o.hi; }
    };
    struct Candidate {
        int proxy;
        CastResult cast;
    };
    enum class Event { Enter, Stay, Exit };

    void SyncIfAuto() {
        if (settings.autoSyncTransforms) Sync(false);
    }
    void Sync(bool full);
    bool SnapshotMatches(const Hot& h, const Proxy& p) const;
    void Rebuild(Proxy& p, int index);
    void GridInsert(Proxy& p, int index);
    void GridErase(Proxy& p, int index);
    static uint64_t CellKey(int cx, int cy) { return (uint64_t(uint32_t(cx)) << 32) | uint32_t(cy); }
    int CellOf(float v) const;
    bool Passes(const Proxy& p, int layerMask, float minDepth, float maxDepth) const;
    // True when `a` is drawn in front of `b`.
    bool InFront(const Proxy& a, const Proxy& b) const;
    void SortFrontFirst(std::vector<Candidate>& c) const;
    void PointCandidates(Vec2 p, int layerMask, float minDepth, float maxDepth, std::vector<Candidate>& out);
    void RayCandidates(Vec2 o, Vec2 dir, float distance, int layerMask, float minDepth, float maxDepth,
                       std::vector<Candidate>& out);
    RaycastHit2D MakeHit(const Candidate& c, Vec2 origin, Vec2 dir, float distance) const;

    void FindContacts(std::vector<Contact>& out);
    void Deliver(Event e, const Contact& c);
    void DeliverTo(Event e, Collider2DBase& self, ObjectId selfOwner, ObjectId selfBody, Collider2DBase& other,
                   ObjectId otherOwner);
    void CollectReceivers(GameObject& g, std::vector<Behaviour*>& out) const;

    Runtime& runtime_;
    FrontKeyFn frontKey_;
    std::vector<Proxy> proxies_;
    std::vector<Hot> hot_;  // parallel to proxies_
    std::vector<std::pair<int, uint64_t>> recent_;  // (proxy, serial) added since the last full sync
    std::vector<int> freeProxies_;
    int liveProxies_ = 0;
    physics_detail::CellMap cells_;
    std::vector<int> big_;
    std::vector<int> triggers_;  // trigger proxies as of the last full sync
    float gridCell_ = 1.f;  // the cell size the grid was built with
    uint32_t stamp_ = 0;
    std::vector<Rigidbody2D*> bodies_;
    uint32_t bodiesVersion_ = 1;
    std::vector<Contact> contacts_;  // sorted
    uint32_t ignoreMatrix_[Layers::kCount] = {};
    std::vector<Candidate> scratch_;
    std::vector<Behaviour*> receiversScratch_;
    bool delivering_ = false;
};

}  // namespace engine
