// The physics world: registration, transform sync, the uniform grid and the queries.
// Trigger contacts and the fixed step are in contacts.cpp.
#include "engine/physics/world.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/log.h"
#include "engine/physics/rigidbody.h"

namespace engine {

namespace {
// A collider covering more cells than this lives in a list every query checks instead.
constexpr int kMaxCellsPerProxy = 64;
// Ray hits closer together than this count as a tie, decided by the front-most rule.
constexpr float kTieDistance = 1e-5f;
}  // namespace

PhysicsWorld::PhysicsWorld(Runtime& runtime) : runtime_(runtime) {}

PhysicsWorld::~PhysicsWorld() {
    // Colliders outliving the world (never in practice: scenes end first) must not point back at it.
    for (Proxy& p : proxies_)
        if (p.collider) p.collider->proxy_ = -1;
    // An index of -1 marks a body as unregistered, so a later Remove for it returns at its first
    // check.
    for (Rigidbody2D* b : bodies_) b->index_ = -1;
}

// ---- registration -------------------------------------------------------------------------------------

void PhysicsWorld::Add(Collider2DBase& c) {
    // proxy_ is the collider's slot in proxies_ and hot_, or -1 while it has none; adding it twice
    // changes nothing.
    if (c.proxy_ >= 0) return;
    int index;
    if (!freeProxies_.empty()) {
        // Freed slots are reused first. Otherwise proxies_ and hot_ grow together so that one
        // index serves both, and the reference p is taken only after that growth, which may move
        // the elements.
        index = freeProxies_.back();
        freeProxies_.pop_back();
    } else {
        index = int(proxies_.size());
        proxies_.emplace_back();
        hot_.emplace_back();
    }
    Proxy& p = proxies_[size_t(index)];
    p.collider = &c;
    p.object = &c.gameObject();
    p.serial = c.serial();
    // Depth -1 makes Rebuild treat the parent chain as new, so the body is looked up afresh for
    // this collider.
    hot_[size_t(index)].depth = -1;
    p.bodyVersion = 0;
    p.receiversFor = size_t(-1);
    p.big = false;
    p.cx0 = p.cy0 = 0;
    p.cx1 = p.cy1 = -1;
    c.proxy_ = index;
    ++liveProxies_;
    // The serial goes with the slot number because the slot may be freed and given to another
    // collider before the next full sync.
    recent_.push_back({index, p.serial});
    Rebuild(p, index);  // queried at once even without an auto sync
}

void PhysicsWorld::Remove(Collider2DBase& c) {
    if (c.proxy_ < 0) return;
    const int index = c.proxy_;
    Proxy& p = proxies_[size_t(index)];
    // The grid entries go first, while p still records which cells hold it.
    GridErase(p, index);
    p.collider = nullptr;
    p.object = nullptr;
    p.body = nullptr;
    p.receivers.clear();
    // A default Hot has a null leaf, which makes Sync skip the slot.
    hot_[size_t(index)] = Hot{};
    freeProxies_.push_back(index);
    c.proxy_ = -1;
    --liveProxies_;
    // A destroyed collider leaves its contacts silently (nothing to hand the other side); a disabled one
    // keeps them until the next step reports the exits.
    if (c.gameObject().isDestroyed()) {
        const uint64_t s = c.serial();
        std::erase_if(contacts_, [s](const Contact& k) { return k.lo == s || k.hi == s; });
    }
}

void PhysicsWorld::Refresh(Collider2DBase& c) {
    if (c.proxy_ >= 0) Rebuild(proxies_[size_t(c.proxy_)], c.proxy_);
}

void PhysicsWorld::Add(Rigidbody2D& b) {
    if (b.index_ >= 0) return;
    b.index_ = int(bodies_.size());
    bodies_.push_back(&b);
    // The new version number makes proxies look up their attached body again, at their next
    // Rebuild or at the full sync.
    ++bodiesVersion_;
}

void PhysicsWorld::Remove(Rigidbody2D& b) {
    if (b.index_ < 0) return;
    const size_t i = size_t(b.index_);
    // The last body fills the gap, so removal takes constant time. If b is itself the last one,
    // the next line writes b's own index, which is why -1 is set after it.
    bodies_[i] = bodies_.back();
    bodies_[i]->index_ = int(i);
    bodies_.pop_back();
    b.index_ = -1;
    ++bodiesVersion_;
}

// ---- sync ---------------------------------------------------------------------------------------------

namespace {
// Bitwise: cheaper than float compares, and a NaN that stays a NaN counts as unchanged (a -0 that
// becomes 0 only costs one needless rebuild).
inline bool SameBits(const Vec3& a, const Vec3& b) { return std::memcmp(&a, &b, sizeof(Vec3)) == 0; }
inline bool SameBits(float a, float b) { return std::memcmp(&a, &b, sizeof(float)) == 0; }
}  // namespace

// Walks the live parent chain beside the stored one and returns true only if pointers, values and
// length all agree. The object's own values come from Hot, so a moved object is found without
// reading its stored levels.
inline bool PhysicsWorld::SnapshotMatches(const Hot& h, const Proxy& p) const {
    const Transform* t = h.leaf;
    // Depth -1 fails here, which is how a chain deeper than kMaxLevels gets a Rebuild at each
    // sync.
    if (h.depth < 1 || t->parent() != h.parent || !SameBits(h.pos, t->localPosition) ||
        !SameBits(h.rot, t->localRotation) || !SameBits(h.scale, t->localScale))
        return false;
    int i = 1;
    for (t = h.parent; t; t = t->parent(), ++i) {
        // The live chain is longer than the snapshot, as when the former root has been given a
        // parent.
        if (i >= h.depth) return false;
        const Level& l = p.levels[i];
        if (l.t != t || !SameBits(l.pos, t->localPosition) || !SameBits(l.rot, t->localRotation) ||
            !SameBits(l.scale, t->localScale))
            return false;
    }
    // The live chain may also end early: with depth 3 and the grandparent detached, the loop stops
    // at i = 2.
    return i == h.depth;
}

void PhysicsWorld::Rebuild(Proxy& p, int index) {
    const Transform& leaf = p.object->transform;
    Hot& h = hot_[size_t(index)];
    // The body only changes with the chain of parents (or when bodies come and go).
    bool sameChain = h.depth >= 1;
    int depth = 0;
    for (const Transform* t = &leaf; t; t = t->parent(), ++depth) {
        // Levels past the limit are counted but not stored; the count then marks the snapshot as
        // unusable.
        if (depth >= kMaxLevels) continue;
        // This must run before the next line overwrites the stored level. Only pointers are
        // compared, so an object that merely moved keeps its body without a new lookup.
        if (sameChain && (depth >= h.depth || p.levels[depth].t != t)) sameChain = false;
        p.levels[depth] = {t, t->localPosition, t->localRotation, t->localScale};
    }
    // h.depth still holds the old length here; it is replaced a few lines down.
    if (depth != h.depth) sameChain = false;
    h.leaf = &leaf;
    h.parent = leaf.parent();
    h.pos = leaf.localPosition;
    h.rot = leaf.localRotation;
    h.scale = leaf.localScale;
    h.depth = depth <= kMaxLevels ? depth : -1;  // deeper chains are recomputed at every sync
    const Affine2 m = Affine2::World(leaf);
    p.collider->ComputeWorldShape(m, p.shape);
    p.z = m.tz;
    p.params = p.collider->Params();
    if (!sameChain || p.bodyVersion != bodiesVersion_) {
        p.body = p.collider->attachedRigidbody();
        p.bodyVersion = bodiesVersion_;
    }

    const Aabb& b = p.shape.box;
    const int cx0 = CellOf(b.minX), cy0 = CellOf(b.minY), cx1 = CellOf(b.maxX), cy1 = CellOf(b.maxY);
    const bool big = int64_t(cx1 - cx0 + 1) * int64_t(cy1 - cy0 + 1) > kMaxCellsPerProxy;
    // Movement within the same cells leaves the grid alone: with a cell size of 1, a box going
    // from 0.2..0.8 to 0.3..0.9 on both axes stays in cell 0. A box that was too large and still
    // is has no cells to update.
    if (big == p.big && (big || (cx0 == p.cx0 && cy0 == p.cy0 && cx1 == p.cx1 && cy1 == p.cy1))) return;
    GridErase(p, index);
    GridInsert(p, index);
}

int PhysicsWorld::CellOf(float v) const {
    // Floor, not truncation, puts -0.5 in cell -1 (cell size 1) instead of sharing cell 0 with
    // 0.5.
    const float c = std::floor(v / gridCell_);
    if (!std::isfinite(c)) return 0;
    // The limits keep the cast within int and let callers subtract two cells without overflow: 1e9
    // - (-1e9) + 1 still fits.
    return int(std::clamp(c, -1e9f, 1e9f));
}

void PhysicsWorld::GridInsert(Proxy& p, int index) {
    const Aabb& b = p.shape.box;
    p.cx0 = CellOf(b.minX);
    p.cy0 = CellOf(b.minY);
    p.cx1 = CellOf(b.maxX);
    p.cy1 = CellOf(b.maxY);
    const bool finite = std::isfinite(b.minX) && std::isfinite(b.minY) && std::isfinite(b.maxX) && std::isfinite(b.maxY);
    // The product is taken in 64 bits because a wide box can span billions of cells per axis. A
    // box of 8 by 8 cells makes 64 and stays in the grid; 9 by 8 makes 72 and goes to big_. CellOf
    // gives 0 for a non-finite edge, so finiteness is checked on the box itself.
    if (!finite || int64_t(p.cx1 - p.cx0 + 1) * int64_t(p.cy1 - p.cy0 + 1) > kMaxCellsPerProxy) {
        p.big = true;
        big_.push_back(index);
        return;
    }
    p.big = false;
    for (int cx = p.cx0; cx <= p.cx1; ++cx)
        for (int cy = p.cy0; cy <= p.cy1; ++cy) cells_.Get(CellKey(cx, cy)).push_back(index);
}

// Works from the cells recorded at insertion, not from the box, because Rebuild has already
// replaced the box when it calls this.
void PhysicsWorld::GridErase(Proxy& p, int index) {
    auto drop = [index](std::vector<int>& v) {
        // The last entry fills the gap, so a list does not keep its order; candidates are ranked
        // by the front-most rule instead.
        auto it = std::find(v.begin(), v.end(), index);
        if (it == v.end()) return;
        *it = v.back();
        v.pop_back();
    };
    if (p.big) {
        drop(big_);
    } else {
        for (int cx = p.cx0; cx <= p.cx1; ++cx)
            for (int cy = p.cy0; cy <= p.cy1; ++cy)
                if (std::vector<int>* cell = cells_.Find(CellKey(cx, cy))) drop(*cell);
    }
    p.big = false;
    // This is an empty range, so erasing again visits no cells.
    p.cx0 = p.cy0 = 0;
    p.cx1 = p.cy1 = -1;
}

void PhysicsWorld::SyncTransforms() { Sync(true); }

void PhysicsWorld::Sync(bool full) {
    // A new cell size changes what the recorded cell numbers mean. The grid is therefore refilled
    // before the transform pass, whose Rebuild compares recorded cells with newly computed ones.
    if (settings.cellSize != gridCell_) {
        if (!(settings.cellSize > 0) || !std::isfinite(settings.cellSize)) {
            Log::Warning("physics", "cellSize must be positive; using 1");
            settings.cellSize = 1;
        }
        cells_.Clear();
        big_.clear();
        // GridInsert reads this through CellOf, so it is set before the loop.
        gridCell_ = settings.cellSize;
        for (size_t i = 0; i < proxies_.size(); ++i) {
            Proxy& p = proxies_[i];
            p.big = false;
            p.cx0 = p.cy0 = 0;
            p.cx1 = p.cy1 = -1;
            if (p.collider) GridInsert(p, int(i));
        }
    }
    const size_t n = hot_.size();
    constexpr size_t kAhead = 4;  // the transforms are scattered over the heap: ask for them early
    for (size_t i = 0; i < n; ++i) {
        if (i + kAhead < n) __builtin_prefetch(hot_[i + kAhead].leaf);
        const Hot& h = hot_[i];
        if (!h.leaf) continue;
        if (SnapshotMatches(h, proxies_[i])) continue;
        Rebuild(proxies_[i], int(i));
    }
    if (!full) {
        // The list is left filled here, so a collider enabled since the last full sync has its
        // parameters compared at each later partial sync too. The serial check drops entries whose
        // slot has changed hands.
        for (const auto& [i, serial] : recent_) {
            Proxy& p = proxies_[size_t(i)];
            if (p.collider && p.serial == serial && !(p.collider->Params() == p.params)) Rebuild(p, i);
        }
        return;
    }
    recent_.clear();
    triggers_.clear();
    for (size_t i = 0; i < n; ++i) {
        Proxy& p = proxies_[i];
        if (!p.collider) continue;
        p.trigger = p.collider->isTrigger;
        if (p.trigger) triggers_.push_back(int(i));
        if (!(p.collider->Params() == p.params)) {
            Rebuild(p, int(i));
        } else if (p.bodyVersion != bodiesVersion_) {
            // The shape is current but some body came or went, perhaps on a parent, so only the
            // link to the body is renewed.
            p.body = p.collider->attachedRigidbody();
            p.bodyVersion = bodiesVersion_;
        }
    }
}

// ---- queries ------------------------------------------------------------------------------------------

bool PhysicsWorld::Passes(const Proxy& p, int layerMask, float minDepth, float maxDepth) const {
    // Layer and isTrigger are read live, while z dates from the last Rebuild. Both depth limits
    // are inclusive.
    return Layers::InMask(p.object->layer, layerMask) && (settings.queriesHitTriggers || !p.collider->isTrigger) &&
           p.z >= minDepth && p.z <= maxDepth;
}

bool PhysicsWorld::InFront(const Proxy& a, const Proxy& b) const {
    // Each later value counts only when the earlier ones are equal. Larger sorting values win but
    // smaller z wins, so with equal keys z = -1 is in front of z = 0. The serial separates two
    // colliders on one object.
    const FrontKey ka = frontKey_ ? frontKey_(*a.object) : FrontKey{};
    const FrontKey kb = frontKey_ ? frontKey_(*b.object) : FrontKey{};
    if (ka.sortingLayer != kb.sortingLayer) return ka.sortingLayer > kb.sortingLayer;
    if (ka.sortingOrder != kb.sortingOrder) return ka.sortingOrder > kb.sortingOrder;
    if (a.z != b.z) return a.z < b.z;
    if (a.object->creationSeq() != b.object->creationSeq()) return a.object->creationSeq() > b.object->creationSeq();
    return a.serial > b.serial;
}

void PhysicsWorld::SortFrontFirst(std::vector<Candidate>& c) const {
    if (c.size() < 2) return;
    // Keys once per candidate: the front-key function may look up components.
    struct Keyed {
        Candidate c;
        FrontKey k;
    };
    std::vector<Keyed> keyed;
    keyed.reserve(c.size());
    for (const Candidate& x : c)
        keyed.push_back({x, frontKey_ ? frontKey_(*proxies_[size_t(x.proxy)].object) : FrontKey{}});
    std::stable_sort(keyed.begin(), keyed.end(), [this](const Keyed& x, const Keyed& y) {
        if (std::fabs(x.c.cast.distance - y.c.cast.distance) > kTieDistance)
            return x.c.cast.distance < y.c.cast.distance;
        // These steps repeat InFront with the stored keys. The two must stay alike, or Raycast
        // could pick a different hit from the first one of RaycastAll.
        if (x.k.sortingLayer != y.k.sortingLayer) return x.k.sortingLayer > y.k.sortingLayer;
        if (x.k.sortingOrder != y.k.sortingOrder) return x.k.sortingOrder > y.k.sortingOrder;
        const Proxy& a = proxies_[size_t(x.c.proxy)];
        const Proxy& b = proxies_[size_t(y.c.proxy)];
        if (a.z != b.z) return a.z < b.z;
        if (a.object->creationSeq() != b.object->creationSeq())
            return a.object->creationSeq() > b.object->creationSeq();
        return a.serial > b.serial;
    });
    for (size_t i = 0; i < c.size(); ++i) c[i] = keyed[i].c;
}

void PhysicsWorld::PointCandidates(Vec2 pt, int layerMask, float minDepth, float maxDepth,
                                   std::vector<Candidate>& out) {
    out.clear();
    auto test = [&](int i) {
        const Proxy& p = proxies_[size_t(i)];
        if (p.collider && Passes(p, layerMask, minDepth, maxDepth) && p.shape.Contains(pt))
            out.push_back({i, {0, {0, 0}}});
    };
    // One cell is enough, since a box around the point was also entered in the point's cell. A
    // collider is held either by cells or by big_, so none is tested twice.
    if (const std::vector<int>* cell = cells_.Find(CellKey(CellOf(pt.x), CellOf(pt.y))))
        for (int i : *cell) test(i);
    for (int i : big_) test(i);
}

void PhysicsWorld::RayCandidates(Vec2 o, Vec2 dir, float distance, int layerMask, float minDepth,
                                 float maxDepth, std::vector<Candidate>& out) {
    out.clear();
    // Rays go through all the slots and not the grid. The box test comes first because it is
    // cheaper than casting against the edges.
    for (size_t i = 0; i < proxies_.size(); ++i) {
        const Proxy& p = proxies_[i];
        if (!p.collider || !Passes(p, layerMask, minDepth, maxDepth)) continue;
        if (!SegmentHitsBox(p.shape.box, o, dir, distance)) continue;
        CastResult r;
        if (CastShape(p.shape, o, dir, distance, r)) out.push_back({int(i), r});
    }
}

RaycastHit2D PhysicsWorld::MakeHit(const Candidate& c, Vec2 origin, Vec2 dir, float distance) const {
    RaycastHit2D h;
    h.collider = proxies_[size_t(c.proxy)].collider;
    h.distance = c.cast.distance;
    h.point = origin + dir * c.cast.distance;
    h.normal = c.cast.normal;
    // A hit at 2.5 on a cast of length 10 gives 0.25. The guard avoids dividing by zero for point
    // queries.
    h.fraction = std::isfinite(distance) && distance > 0 ? c.cast.distance / distance : 0;
    return h;
}

RaycastHit2D PhysicsWorld::Raycast(Vec2 origin, Vec2 direction, float distance, int layerMask, float minDepth,
                                   float maxDepth) {
    SyncIfAuto();
    const float len = direction.Length();
    // The negated test turns NaN into 0 along with negative values. A cast of length 0 can still
    // hit a shape that contains the origin.
    if (!(distance >= 0)) distance = 0;
    if (!(len > 1e-9f)) {
        // scratch_ is shared between calls to save allocations, so a front-key function, which
        // InFront calls during the scan, must not raycast on this world.
        PointCandidates(origin, layerMask, minDepth, maxDepth, scratch_);
        if (scratch_.empty()) return {};
        size_t best = 0;
        for (size_t i = 1; i < scratch_.size(); ++i)
            if (InFront(proxies_[size_t(scratch_[i].proxy)], proxies_[size_t(scratch_[best].proxy)])) best = i;
        return MakeHit(scratch_[best], origin, {0, 0}, 0);
    }
    const Vec2 dir = direction / len;
    RayCandidates(origin, dir, distance, layerMask, minDepth, maxDepth, scratch_);
    if (scratch_.empty()) return {};
    size_t best = 0;
    for (size_t i = 1; i < scratch_.size(); ++i) {
        const float d = scratch_[i].cast.distance, bd = scratch_[best].cast.distance;
        // With the best hit at 2.0, one at 1.5 replaces it outright, while one at 2.000005 is a
        // tie and replaces it only if it is in front.
        if (d < bd - kTieDistance ||
            (d <= bd + kTieDistance &&
             InFront(proxies_[size_t(scratch_[i].proxy)], proxies_[size_t(scratch_[best].proxy)])))
            best = i;
    }
    return MakeHit(scratch_[best], origin, dir, distance);
}

std::vector<RaycastHit2D> PhysicsWorld::RaycastAll(Vec2 origin, Vec2 direction, float distance, int layerMask,
                                                   float minDepth, float maxDepth) {
    SyncIfAuto();
    const float len = direction.Length();
    if (!(distance >= 0)) distance = 0;
    std::vector<Candidate> c;
    Vec2 dir{0, 0};
    if (!(len > 1e-9f)) {
        PointCandidates(origin, layerMask, minDepth, maxDepth, c);
        // MakeHit then reports fraction 0, whatever length the caller passed.
        distance = 0;
    } else {
        dir = direction / len;
        RayCandidates(origin, dir, distance, layerMask, minDepth, maxDepth, c);
    }
    SortFrontFirst(c);
    std::vector<RaycastHit2D> out;
    out.reserve(c.size());
    for (const Candidate& x : c) out.push_back(MakeHit(x, origin, dir, distance));
    return out;
}

Collider2DBase* PhysicsWorld::OverlapPoint(Vec2 point, int layerMask, float minDepth, float maxDepth) {
    // The zero direction makes this a point query; without a match, the default hit carries a null
    // collider.
    return Raycast(point, {0, 0}, 0, layerMask, minDepth, maxDepth).collider;
}

std::vector<Collider2DBase*> PhysicsWorld::OverlapPointAll(Vec2 point, int layerMask, float minDepth,
                                                           float maxDepth) {
    std::vector<Collider2DBase*> out;
    for (const RaycastHit2D& h : RaycastAll(point, {0, 0}, 0, layerMask, minDepth, maxDepth))
        out.push_back(h.collider);
    return out;
}

}  // namespace engine
