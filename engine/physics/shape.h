// World-space shapes of the 2D colliders and the geometry the world needs: point containment,
// segment casts and shape overlap.
//
// A collider's world shape is its local shape through its object's world transform (an affine map, so
// rotation, non-uniform scale and a parent's shear all hold). Boxes and polygons become polygons of world
// vertices; circles stay circles with the radius scaled by the larger of the two axis scales (a circle
// cannot become an ellipse). Polygons may be concave: containment uses the even-odd rule, casts test every
// edge, and overlap tests edges and vertices, so no convex decomposition is needed for the small outlines
// scenes use.
#pragma once

#include <vector>

#include "engine/core/math.h"

namespace engine {

class Transform;

// x' = a*x + c*y + tx, y' = b*x + d*y + ty; z' = z*zScale + tz.
struct Affine2 {
    float a = 1, b = 0, c = 0, d = 1;
    Vec2 t{};
    float zScale = 1, tz = 0;

    Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + t.x, b * p.x + d * p.y + t.y}; }
    // This map after `inner` (inner first).
    Affine2 Then(const Affine2& inner) const;
    // The world map of a transform: its own local map after its parents'.
    static Affine2 Local(const Transform& tr);
    static Affine2 World(const Transform& tr);
};

struct Aabb {
    float minX = 0, minY = 0, maxX = 0, maxY = 0;
    bool Contains(Vec2 p) const { return p.x >= minX && p.x <= maxX && p.y >= minY && p.y <= maxY; }
    bool Overlaps(const Aabb& o) const {
        return minX <= o.maxX && o.minX <= maxX && minY <= o.maxY && o.minY <= maxY;
    }
    Rect ToRect() const { return {minX, minY, maxX - minX, maxY - minY}; }
};

struct WorldShape {
    enum class Kind { Circle, Polygon };
    Kind kind = Kind::Polygon;
    Vec2 center{};  // circles
    float radius = 0;
    std::vector<Vec2> verts;  // polygons, in order (either winding)
    Aabb box;

    void SetCircle(Vec2 c, float r);
    void SetPolygon();  // after filling `verts`: computes the box
    bool Contains(Vec2 p) const;
};

struct CastResult {
    float distance = 0;  // along the unit direction
    Vec2 normal{};
};

// Casts from `origin` along unit `dir` up to `maxDistance`. A start inside the shape hits at distance 0
// with the normal facing back along the ray.
bool CastShape(const WorldShape& s, Vec2 origin, Vec2 dir, float maxDistance, CastResult& out);
// Whether two shapes share any point (touching counts).
bool ShapesOverlap(const WorldShape& a, const WorldShape& b);
// Whether the segment from `origin` along `dir` (unit) for `maxDistance` can touch the box.
bool SegmentHitsBox(const Aabb& box, Vec2 origin, Vec2 dir, float maxDistance);

}  // namespace engine
