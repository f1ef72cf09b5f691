// Geometry of the world shapes (see shape.h).
#include "engine/physics/shape.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/object.h"

namespace engine {

// ---- Affine2 ------------------------------------------------------------------------------------------

Affine2 Affine2::Then(const Affine2& in) const {
    // The result applies in first, then this transform. (a, b) and (c, d) are the images of the x
    // and y axes. Depth is carried apart as a scale and an offset: zScale 2 and tz 1 over an inner
    // tz of 3 give 3 * 2 + 1 = 7.
    Affine2 r;
    r.a = a * in.a + c * in.b;
    r.b = b * in.a + d * in.b;
    r.c = a * in.c + c * in.d;
    r.d = b * in.c + d * in.d;
    r.t = Apply(in.t);
    r.zScale = zScale * in.zScale;
    r.tz = in.tz * zScale + tz;
    return r;
}

Affine2 Affine2::Local(const Transform& tr) {
    Affine2 m;
    const float rad = tr.localRotation * mathf::kDeg2Rad;
    const float cs = tr.localRotation == 0 ? 1.f : std::cos(rad);
    const float sn = tr.localRotation == 0 ? 0.f : std::sin(rad);
    // Scale acts before rotation: at 90 degrees with scale (2, 1), the x axis maps to about (0, 2)
    // and the y axis to (-1, 0).
    m.a = cs * tr.localScale.x;
    m.b = sn * tr.localScale.x;
    m.c = -sn * tr.localScale.y;
    m.d = cs * tr.localScale.y;
    m.t = {tr.localPosition.x, tr.localPosition.y};
    m.zScale = tr.localScale.z;
    m.tz = tr.localPosition.z;
    return m;
}

Affine2 Affine2::World(const Transform& tr) {
    Affine2 m = Local(tr);
    // Each ancestor wraps the result so far from the outside, so the order matters. The matrix
    // also keeps the shear that a rotated child gets under a non-uniformly scaled parent.
    for (const Transform* p = tr.parent(); p; p = p->parent()) m = Local(*p).Then(m);
    return m;
}

// ---- WorldShape ---------------------------------------------------------------------------------------

void WorldShape::SetCircle(Vec2 c, float r) {
    kind = Kind::Circle;
    center = c;
    // A negative radius, as from a mirrored scale, would turn the box inside out.
    radius = std::fabs(r);
    verts.clear();
    box = {c.x - radius, c.y - radius, c.x + radius, c.y + radius};
}

void WorldShape::SetPolygon() {
    kind = Kind::Polygon;
    // The caller fills verts first; this only derives the box, so changing verts later requires
    // another call.
    if (verts.empty()) {
        box = {};
        return;
    }
    box = {verts[0].x, verts[0].y, verts[0].x, verts[0].y};
    for (const Vec2& v : verts) {
        box.minX = std::min(box.minX, v.x);
        box.minY = std::min(box.minY, v.y);
        box.maxX = std::max(box.maxX, v.x);
        box.maxY = std::max(box.maxY, v.y);
    }
}

namespace {

// Even-odd test: counts the edges crossed by a ray going towards +x, so winding is irrelevant and
// concave outlines work. With an empty list n - 1 wraps, but the loop never runs.
bool PointInPolygon(const std::vector<Vec2>& v, Vec2 p) {
    bool inside = false;
    const size_t n = v.size();
    for (size_t i = 0, j = n - 1; i < n; j = i++) {
        const Vec2 a = v[i], b = v[j];
        // The strict comparison on both ends counts a shared vertex once and skips horizontal
        // edges, so the division below never has a zero divisor. On a square from 0 to 1, (0, 0.5)
        // is inside and (1, 0.5) is outside.
        if ((a.y > p.y) != (b.y > p.y)) {
            const float x = a.x + (p.y - a.y) / (b.y - a.y) * (b.x - a.x);
            if (p.x < x) inside = !inside;
        }
    }
    return inside;
}

float Cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }

float DistanceToSegmentSq(Vec2 p, Vec2 a, Vec2 b) {
    const Vec2 ab = b - a;
    const float len2 = ab.Dot(ab);
    // t is the projection onto the segment, clamped to its ends; a zero-length segment becomes
    // point a. For p (3, 4) and the segment (0, 0) to (1, 0), t goes from 3 to 1 and the result is
    // 4 + 16 = 20.
    float t = len2 > 0 ? (p - a).Dot(ab) / len2 : 0;
    t = std::clamp(t, 0.f, 1.f);
    const Vec2 q = a + ab * t - p;
    return q.Dot(q);
}

bool SegmentsIntersect(Vec2 p1, Vec2 p2, Vec2 q1, Vec2 q2) {
    const Vec2 r = p2 - p1, s = q2 - q1;
    const float den = Cross(r, s);
    const Vec2 qp = q1 - p1;
    if (std::fabs(den) < 1e-12f) {  // parallel: touching only if collinear and overlapping
        if (std::fabs(Cross(qp, r)) > 1e-9f) return false;
        const float rr = r.Dot(r);
        // The first segment is a single point, so there is no direction to project on.
        if (rr == 0) return DistanceToSegmentSq(p1, q1, q2) < 1e-12f;
        // Places the second segment's ends along the first in units of its length; they overlap
        // when that interval meets 0..1.
        const float t0 = qp.Dot(r) / rr, t1 = t0 + s.Dot(r) / rr;
        return std::max(t0, t1) >= 0 && std::min(t0, t1) <= 1;
    }
    // Solves p1 + r * t = q1 + s * u. For (0, 0)-(2, 0) against (1, -1)-(1, 1), den is 4 and both
    // t and u are 0.5. Shared endpoints count as a hit.
    const float t = Cross(qp, s) / den, u = Cross(qp, r) / den;
    return t >= 0 && t <= 1 && u >= 0 && u <= 1;
}

bool PolygonsOverlap(const WorldShape& a, const WorldShape& b) {
    if (a.verts.size() < 3 || b.verts.size() < 3) return false;
    // If no edges cross, one outline lies wholly inside the other or they are apart, so one vertex
    // from each settles containment.
    if (PointInPolygon(b.verts, a.verts[0]) || PointInPolygon(a.verts, b.verts[0])) return true;
    const size_t n = a.verts.size(), m = b.verts.size();
    for (size_t i = 0, pi = n - 1; i < n; pi = i++)
        for (size_t j = 0, pj = m - 1; j < m; pj = j++)
            if (SegmentsIntersect(a.verts[pi], a.verts[i], b.verts[pj], b.verts[j])) return true;
    return false;
}

bool CirclePolygonOverlap(const WorldShape& c, const WorldShape& p) {
    if (p.verts.size() < 3) return false;
    // Catches a small circle deep inside the polygon, which is too far from the edges for the
    // distance test below.
    if (PointInPolygon(p.verts, c.center)) return true;
    const float r2 = c.radius * c.radius;
    const size_t n = p.verts.size();
    for (size_t i = 0, j = n - 1; i < n; j = i++)
        if (DistanceToSegmentSq(c.center, p.verts[j], p.verts[i]) <= r2) return true;
    return false;
}

}  // namespace

bool WorldShape::Contains(Vec2 p) const {
    // Cheap rejection first; it relies on box matching the current geometry.
    if (!box.Contains(p)) return false;
    if (kind == Kind::Circle) {
        const Vec2 d = p - center;
        return d.Dot(d) <= radius * radius;
    }
    return verts.size() >= 3 && PointInPolygon(verts, p);
}

bool ShapesOverlap(const WorldShape& a, const WorldShape& b) {
    if (!a.box.Overlaps(b.box)) return false;
    using K = WorldShape::Kind;
    if (a.kind == K::Circle && b.kind == K::Circle) {
        const Vec2 d = a.center - b.center;
        const float r = a.radius + b.radius;
        // Squared lengths avoid a root, and touching counts: radii 1 and 2 at distance 3 give 9 <=
        // 9.
        return d.Dot(d) <= r * r;
    }
    if (a.kind == K::Circle) return CirclePolygonOverlap(a, b);
    // Arguments are swapped because the helper expects the circle first.
    if (b.kind == K::Circle) return CirclePolygonOverlap(b, a);
    return PolygonsOverlap(a, b);
}

bool SegmentHitsBox(const Aabb& box, Vec2 o, Vec2 dir, float maxDistance) {
    // Narrows the range of t within which the ray is inside both axis slabs. With x from 2 to 4,
    // origin x 0 and direction (1, 0), a limit of 3 leaves 2..3, while a limit of 1 leaves
    // nothing.
    float tmin = 0, tmax = maxDistance;
    const float os[2] = {o.x, o.y}, ds[2] = {dir.x, dir.y};
    const float lo[2] = {box.minX, box.minY}, hi[2] = {box.maxX, box.maxY};
    for (int k = 0; k < 2; ++k) {
        // A ray parallel to this axis's slab never enters it, so it must start within. A zero
        // direction thus becomes a point test.
        if (std::fabs(ds[k]) < 1e-12f) {
            if (os[k] < lo[k] || os[k] > hi[k]) return false;
            continue;
        }
        float t1 = (lo[k] - os[k]) / ds[k], t2 = (hi[k] - os[k]) / ds[k];
        if (t1 > t2) std::swap(t1, t2);
        tmin = std::max(tmin, t1);
        tmax = std::min(tmax, t2);
        if (tmin > tmax) return false;
    }
    return true;
}

bool CastShape(const WorldShape& s, Vec2 o, Vec2 dir, float maxDistance, CastResult& out) {
    // Starting inside gives distance 0 and a normal against the ray. This is also how a zero
    // direction finds what lies under a point.
    if (s.Contains(o)) {
        out = {0, -dir};
        return true;
    }
    if (!SegmentHitsBox(s.box, o, dir, maxDistance)) return false;
    if (s.kind == WorldShape::Kind::Circle) {
        const Vec2 m = o - s.center;
        // Quadratic with the leading coefficient taken as 1, so a non-zero dir must have unit
        // length. Origin (0, 0), direction (1, 0), centre (5, 0) and radius 1 give b = -5, c = 24,
        // disc = 1 and t = 4.
        const float b = m.Dot(dir), c = m.Dot(m) - s.radius * s.radius;
        const float disc = b * b - c;
        if (disc < 0) return false;
        const float t = -b - std::sqrt(disc);
        // The origin is outside here, so the nearer root is the entry point; a negative one means
        // the circle lies behind.
        if (t < 0 || t > maxDistance) return false;
        const Vec2 hit = o + dir * t;
        Vec2 n = hit - s.center;
        const float len = n.Length();
        out = {t, len > 0 ? n / len : -dir};
        return true;
    }
    float best = std::numeric_limits<float>::infinity();
    Vec2 bestNormal{};
    const size_t n = s.verts.size();
    if (n < 3) return false;
    for (size_t i = 0, j = n - 1; i < n; j = i++) {
        const Vec2 a = s.verts[j], b = s.verts[i];
        const Vec2 e = b - a;
        const float den = Cross(dir, e);
        if (std::fabs(den) < 1e-12f) continue;  // parallel edges are entered through a neighbour
        const Vec2 ao = a - o;
        // t is the distance along the ray and u the position on the edge from 0 to 1. Only a
        // strictly nearer hit replaces best, so on a tie the earlier edge supplies the normal.
        const float t = Cross(ao, e) / den, u = Cross(ao, dir) / den;
        if (t < 0 || t > maxDistance || u < 0 || u > 1 || t >= best) continue;
        best = t;
        Vec2 nrm{e.y, -e.x};
        if (nrm.Dot(dir) > 0) nrm = -nrm;  // face the ray, whatever the winding
        const float len = nrm.Length();
        bestNormal = len > 0 ? nrm / len : -dir;
    }
    // best is still infinite when no edge was hit: the ray crossed the box but missed the outline.
    if (!std::isfinite(best)) return false;
    out = {best, bestNormal};
    return true;
}

}  // namespace engine
