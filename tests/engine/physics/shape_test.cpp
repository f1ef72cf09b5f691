// Geometry of the world shapes: transforms with parents, overlap of every kind pair, casts.
#include <gtest/gtest.h>

#include "engine/core/core.h"
#include "engine/physics/shape.h"

using namespace engine;

namespace {

// Builds world shapes directly from points or a centre and radius, then checks overlaps and casts
// on them; the affine test instead compares a matrix with a real transform hierarchy. The vertices
// must be stored before SetPolygon, which takes no arguments and works on the shape itself.
WorldShape Poly(std::vector<Vec2> v) {
    WorldShape s;
    s.verts = std::move(v);
    s.SetPolygon();
    return s;
}
WorldShape Circle(Vec2 c, float r) {
    WorldShape s;
    s.SetCircle(c, r);
    return s;
}

TEST(Shape, AffineMatchesTheTransformsOwnMaths) {
    Log::SetEcho(false);
    Runtime rt;
    GameObject& a = rt.CreateObject("a");
    a.transform.localPosition = {1, 2, 3};
    a.transform.localRotation = 30;
    a.transform.localScale = {2, 0.5f, 2};
    GameObject& b = rt.CreateObject("b", &a.transform);
    // A rotated child under an unevenly scaled parent is sheared, which a single position,
    // rotation and scale could not express.
    b.transform.localPosition = {-1, 4, 1};
    b.transform.localRotation = -75;
    b.transform.localScale = {1.5f, 3, 1};
    const Affine2 m = Affine2::World(b.transform);
    // The origin tests the translation, the unit points the two axes, and the last point their
    // combination.
    for (Vec2 p : {Vec2{0, 0}, Vec2{1, 0}, Vec2{0, 1}, Vec2{-2.5f, 3.25f}}) {
        const Vec3 expect = b.transform.TransformPoint({p.x, p.y, 0});
        const Vec2 got = m.Apply(p);
        EXPECT_NEAR(got.x, expect.x, 1e-4f);
        EXPECT_NEAR(got.y, expect.y, 1e-4f);
    }
    EXPECT_NEAR(m.tz, b.transform.position().z, 1e-5f);
}

TEST(Shape, OverlapOfEveryKindPair) {
    const WorldShape square = Poly({{0, 0}, {2, 0}, {2, 2}, {0, 2}});
    struct Case {
        const char* what;
        WorldShape other;
        bool overlap;
    };
    // The first two rows have no crossing edges, so they need a containment check. The "crossing
    // edges" triangle meets the square only at (2, 0), so touching counts as overlap. The last
    // circle is 0.57 from the corner, beyond its radius 0.5, though its bounding box overlaps the
    // square.
    const Case cases[] = {
        {"square inside", Poly({{0.5f, 0.5f}, {1, 0.5f}, {1, 1}}), true},
        {"square around", Poly({{-5, -5}, {5, -5}, {5, 5}, {-5, 5}}), true},
        {"crossing edges", Poly({{1, -1}, {3, -1}, {3, 1}}), true},
        {"apart", Poly({{3, 3}, {4, 3}, {4, 4}}), false},
        {"in the notch of an L", Poly({{1.5f, 1.5f}, {1.8f, 1.5f}, {1.8f, 1.8f}}), true},
        {"circle inside", Circle({1, 1}, 0.1f), true},
        {"circle touching an edge", Circle({2.4f, 1}, 0.5f), true},
        {"circle near a corner but off", Circle({2.4f, 2.4f}, 0.5f), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ShapesOverlap(square, c.other), c.overlap);
        // Swapping the arguments must not change the answer, also for mixed kinds.
        EXPECT_EQ(ShapesOverlap(c.other, square), c.overlap);
    }
    const WorldShape l = Poly({{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}});
    // This triangle overlapped the full square but lies wholly in the L's notch, so treating the
    // outline as convex would fail here.
    EXPECT_FALSE(ShapesOverlap(l, Poly({{1.5f, 1.5f}, {1.8f, 1.5f}, {1.8f, 1.8f}})));
    EXPECT_TRUE(ShapesOverlap(Circle({0, 0}, 1), Circle({1.9f, 0}, 1)));
    EXPECT_FALSE(ShapesOverlap(Circle({0, 0}, 1), Circle({2.1f, 0}, 1)));
}

TEST(Shape, CastsAgainstCirclesAndConcavePolygons) {
    CastResult r;
    ASSERT_TRUE(CastShape(Circle({5, 0}, 1), {0, 0}, {1, 0}, 100, r));
    EXPECT_NEAR(r.distance, 4, 1e-5f);
    EXPECT_NEAR(r.normal.x, -1, 1e-5f);
    EXPECT_FALSE(CastShape(Circle({5, 3}, 1), {0, 0}, {1, 0}, 100, r));
    // Through the notch of an L: the ray along y = 1.5 enters at x = 0 and not at the notch.
    const WorldShape l = Poly({{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}});
    ASSERT_TRUE(CastShape(l, {3, 1.5f}, {-1, 0}, 100, r));
    EXPECT_NEAR(r.distance, 2, 1e-5f);  // the inner edge x = 1
    EXPECT_NEAR(r.normal.x, 1, 1e-5f);
    // The ray stops at x = 1.5, still inside the notch and short of the edge at x = 1.
    EXPECT_FALSE(CastShape(l, {3, 1.5f}, {-1, 0}, 1.5f, r));
    // A degenerate outline hits nothing.
    EXPECT_FALSE(Poly({{0, 0}, {1, 1}}).Contains({0.5f, 0.5f}));
}

}  // namespace
