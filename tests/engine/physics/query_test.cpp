// Ray casts and point queries: the front-most rule, layer masks, containment of every shape kind under
// rotation and scale, rays along a direction, and what the queries never see.
#include <gtest/gtest.h>

#include <map>

#include "engine/core/core.h"
#include "engine/physics/physics.h"

using namespace engine;

namespace {

struct QueryTest : ::testing::Test {
    QueryTest() { Log::SetEcho(false); }
    Runtime rt;
    PhysicsWorld& world = rt.Get<PhysicsWorld>();

    BoxCollider2D& Box(const char* name, Vec3 pos, Vec2 size = {1, 1}) {
        GameObject& g = rt.CreateObject(name);
        g.transform.localPosition = pos;
        auto& b = g.AddComponent<BoxCollider2D>();
        b.size = size;
        return b;
    }
};

TEST_F(QueryTest, FrontMostRuleSortingLayerThenOrderThenSmallerZThenLaterCreation) {
    std::map<std::string, FrontKey> keys;
    world.SetFrontKey([&](const GameObject& g) {
        auto it = keys.find(g.name);
        return it == keys.end() ? FrontKey{} : it->second;
    });
    struct Case {
        const char* what;
        FrontKey first, second;
        float zFirst, zSecond;
        const char* expected;
    };
    const Case cases[] = {
        {"higher sorting layer wins over order and z", {10, -5}, {0, 50}, 5, -5, "first"},
        {"same layer: higher order wins over z", {0, 3}, {0, 2}, 5, -5, "first"},
        {"same layer and order: smaller z wins", {0, 0}, {0, 0}, -1, 2, "first"},
        {"all equal: created later wins", {0, 0}, {0, 0}, 0, 0, "second"},
        {"lower layer loses whatever else", {-1, 99}, {0, 0}, -9, 9, "second"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BoxCollider2D& a = Box("first", {0, 0, c.zFirst}, {2, 2});
        BoxCollider2D& b = Box("second", {0.5f, 0, c.zSecond}, {2, 2});
        keys["first"] = c.first;
        keys["second"] = c.second;
        RaycastHit2D hit = world.Raycast({0.2f, 0.1f}, {0, 0});
        ASSERT_TRUE(hit);
        EXPECT_EQ(hit.collider->gameObject().name, c.expected);
        // OverlapPointAll lists the same order, front first.
        auto all = world.OverlapPointAll({0.2f, 0.1f});
        ASSERT_EQ(all.size(), 2u);
        EXPECT_EQ(all[0], hit.collider);
        rt.DestroyImmediate(a.gameObject());
        rt.DestroyImmediate(b.gameObject());
    }
}

TEST_F(QueryTest, WithoutAFrontKeyZThenCreationDecide) {
    BoxCollider2D& back = Box("back", {0, 0, 1});
    BoxCollider2D& front = Box("front", {0, 0, -1});
    Box("later-but-behind", {0, 0, 3});
    EXPECT_EQ(world.Raycast({0, 0}, {0, 0}).collider, &front);
    front.SetEnabled(false);
    EXPECT_EQ(world.Raycast({0, 0}, {0, 0}).collider, &back);
}

TEST_F(QueryTest, LayerMasksAndTheDefaultLayers) {
    BoxCollider2D& ignored = Box("ignored", {0, 0, -5});
    ignored.gameObject().layer = Layers::kIgnoreRaycast;
    BoxCollider2D& bubble = Box("bubble", {0, 0, 0});
    bubble.gameObject().layer = 8;
    BoxCollider2D& plain = Box("plain", {0, 0, 5});
    // Default layers: everything but 2, so the ignored one in front is not seen.
    EXPECT_EQ(Physics2D::Raycast({0, 0}, {0, 0}).collider, &bubble);
    EXPECT_EQ(Physics2D::Raycast({0, 0}, {0, 0}, 15, 1 << 8).collider, &bubble);
    EXPECT_EQ(Physics2D::Raycast({0, 0}, {0, 0}, 30, Layers::GetMask({"Default"})).collider, &plain);
    EXPECT_EQ(Physics2D::Raycast({0, 0}, {0, 0}, 30, Layers::kAllLayers).collider, &ignored);
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {0, 0}, 30, 1 << 9));
    EXPECT_EQ(Layers::kDefaultRaycastLayers & (1 << 2), 0);
    EXPECT_EQ(Layers::NameToLayer("Ignore Raycast"), 2);
    EXPECT_EQ(Layers::NameToLayer("Default"), 0);
    EXPECT_EQ(Layers::NameToLayer("no such layer"), -1);
    EXPECT_EQ(Layers::GetMask({"Default", "UI"}), 1 | (1 << 5));
    Layers::SetName(8, "Bubbles");
    EXPECT_EQ(Layers::GetMask({"Bubbles"}), 1 << 8);
    Layers::SetName(2, "renamed");  // built-in: refused
    EXPECT_EQ(Layers::LayerToName(2), "Ignore Raycast");
}

TEST_F(QueryTest, ZeroDirectionContainmentForEveryShape) {
    // A unit box scaled 2 and rotated 45 degrees: a diamond with corners 1.414 from its centre, so
    // (10.9, 0.9) lies in the unrotated square but outside the diamond.
    BoxCollider2D& box = Box("box", {10, 0, 0});
    box.transform().localRotation = 45;
    box.transform().localScale = {2, 2, 1};  // half diagonal sqrt(2) ~ 1.414
    GameObject& c = rt.CreateObject("circle");
    c.transform.localPosition = {0, 10, 0};
    c.transform.localScale = {1, 3, 1};  // the radius takes the larger scale
    auto& circle = c.AddComponent<CircleCollider2D>();
    circle.radius = 0.5f;
    circle.offset = {1, 0};
    GameObject& p = rt.CreateObject("poly");
    p.transform.localPosition = {-10, 0, 0};
    p.transform.localRotation = 90;
    auto& poly = p.AddComponent<PolygonCollider2D>();
    // An L shape (concave): the notch at the top right must not count.
    poly.SetPoints({{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}});

    struct Case {
        Vec2 point;
        Collider2DBase* expected;
    };
    const Case cases[] = {
        {{10, 1.3f}, &box},      {{11.3f, 0}, &box},   {{10.9f, 0.9f}, nullptr},  // outside the diamond
        {{1, 10}, &circle},      {{1, 11.4f}, &circle}, {{1, 11.6f}, nullptr},      // radius 1.5 at (1, 10)
        {{-10.5f, 0.5f}, &poly}, {{-11.5f, 0.5f}, &poly}, {{-11.5f, 1.5f}, nullptr}, // rotated L, its notch
        {{-9.5f, 0.5f}, nullptr},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::to_string(k.point.x) + "," + std::to_string(k.point.y));
        EXPECT_EQ(world.Raycast(k.point, {0, 0}).collider, k.expected);
        EXPECT_EQ(world.OverlapPoint(k.point), k.expected);
        if (k.expected) {
            EXPECT_TRUE(k.expected->OverlapPoint(k.point));
        }
    }
}

TEST_F(QueryTest, ShapesFollowTransformChangesWithoutAnExplicitSync) {
    BoxCollider2D& b = Box("b", {0, 0, 0});
    EXPECT_TRUE(world.OverlapPoint({0, 0}));
    b.transform().localPosition = {5, 5, 0};  // a tool jumping under the finger in the same frame
    EXPECT_FALSE(world.OverlapPoint({0, 0}));
    EXPECT_EQ(world.OverlapPoint({5, 5}), &b);
    GameObject& parent = rt.CreateObject("parent");
    b.transform().SetParent(&parent.transform, false);
    parent.transform.localPosition = {100, 0, 0};
    EXPECT_EQ(world.OverlapPoint({105, 5}), &b);
    b.size = {20, 1};
    EXPECT_EQ(world.OverlapPoint({114, 5}), &b);
    b.offset = {0, 3};
    EXPECT_EQ(world.OverlapPoint({114, 8}), &b);
    // A long-lived collider's new size: after the next fixed step, or at once with ShapeChanged().
    rt.Frame(0.02f);
    b.size = {40, 1};
    EXPECT_FALSE(world.OverlapPoint({124, 8}));
    rt.Frame(0.02f);
    EXPECT_EQ(world.OverlapPoint({124, 8}), &b);
    b.size = {60, 1};
    b.ShapeChanged();
    EXPECT_EQ(world.OverlapPoint({134, 8}), &b);
    // With auto sync off, queries see the last sync.
    world.settings.autoSyncTransforms = false;
    parent.transform.localPosition = {0, 0, 0};
    EXPECT_EQ(world.OverlapPoint({114, 8}), &b);
    world.SyncTransforms();
    EXPECT_EQ(world.OverlapPoint({14, 8}), &b);
}

TEST_F(QueryTest, DisabledInactiveAndDestroyedCollidersAreNeverSeen) {
    BoxCollider2D& b = Box("b", {0, 0, 0});
    b.SetEnabled(false);
    EXPECT_FALSE(world.OverlapPoint({0, 0}));
    b.SetEnabled(true);
    EXPECT_TRUE(world.OverlapPoint({0, 0}));
    b.gameObject().SetActive(false);
    EXPECT_FALSE(world.OverlapPoint({0, 0}));
    b.gameObject().SetActive(true);
    EXPECT_EQ(world.colliderCount(), 1);
    rt.DestroyImmediate(b.gameObject());
    EXPECT_FALSE(world.OverlapPoint({0, 0}));
    EXPECT_EQ(world.colliderCount(), 0);
}

TEST_F(QueryTest, TriggersAreHitUnlessTheSettingsSayOtherwise) {
    BoxCollider2D& t = Box("trigger", {0, 0, -1});
    t.isTrigger = true;
    BoxCollider2D& solid = Box("solid", {0, 0, 1});
    EXPECT_EQ(world.OverlapPoint({0, 0}), &t);
    world.settings.queriesHitTriggers = false;
    EXPECT_EQ(world.OverlapPoint({0, 0}), &solid);
}

TEST_F(QueryTest, RaysAlongADirectionReportTheNearestHit) {
    BoxCollider2D& near = Box("near", {3, 0, 0});          // faces x = 2.5
    GameObject& cg = rt.CreateObject("far");
    cg.transform.localPosition = {6, 0, 0};
    auto& far = cg.AddComponent<CircleCollider2D>();       // faces x = 5.5
    RaycastHit2D h = world.Raycast({0, 0}, {2, 0});         // direction need not be unit
    ASSERT_TRUE(h);
    EXPECT_EQ(h.collider, &near);
    EXPECT_NEAR(h.distance, 2.5f, 1e-4f);
    EXPECT_NEAR(h.point.x, 2.5f, 1e-4f);
    EXPECT_NEAR(h.normal.x, -1, 1e-4f);
    EXPECT_FALSE(world.Raycast({0, 0}, {1, 0}, 2.4f));     // too short
    auto all = world.RaycastAll({0, 0}, {1, 0}, 100);
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[1].collider, &far);
    EXPECT_NEAR(all[1].distance, 5.5f, 1e-4f);
    EXPECT_NEAR(all[1].fraction, 0.055f, 1e-4f);
    // Starting inside: hit at distance 0.
    RaycastHit2D inside = world.Raycast({3, 0}, {0, 1});
    EXPECT_EQ(inside.collider, &near);
    EXPECT_EQ(inside.distance, 0);
    // Backwards: nothing.
    EXPECT_FALSE(world.Raycast({0, 0}, {-1, 0}));
    // A diagonal ray against the rotated box.
    near.transform().localRotation = 45;
    RaycastHit2D d = world.Raycast({3, -5}, {0, 1});
    EXPECT_NEAR(d.distance, 5 - std::sqrt(0.5f), 1e-4f);
}

TEST_F(QueryTest, BoundsAndInspection) {
    BoxCollider2D& b = Box("b", {1, 2, 0}, {2, 4});
    b.isTrigger = true;
    Rect r;
    EXPECT_EQ(b.Bounds(r), Component::BoundsKind::Collider);
    EXPECT_EQ(r, (Rect{0, 0, 2, 4}));
    Json j;
    b.Inspect(j);
    EXPECT_EQ(j["kind"], "Box");
    EXPECT_EQ(j["isTrigger"], true);
    EXPECT_EQ(j["enabled"], true);
    EXPECT_STREQ(b.TypeName(), "BoxCollider2D");
    GameObject& g = rt.CreateObject("c");
    auto& c = g.AddComponent<CircleCollider2D>();
    auto& p = g.AddComponent<PolygonCollider2D>();
    Json jc, jp;
    c.Inspect(jc);
    p.Inspect(jp);
    EXPECT_EQ(jc["kind"], "Circle");
    EXPECT_EQ(jp["kind"], "Polygon");
    EXPECT_EQ(jp["points"].size(), 4u);
    EXPECT_STREQ(c.TypeName(), "CircleCollider2D");
    EXPECT_STREQ(p.TypeName(), "PolygonCollider2D");
    // Automation can set the shape's fields; the world sees the change at the next query.
    EXPECT_EQ(b.SetField("size", Json::array({10, 10})), "");
    EXPECT_EQ(world.OverlapPoint({5.5f, 6.5f}), &b);
}

TEST_F(QueryTest, BigCollidersAndManySmallOnesShareTheGrid) {
    BoxCollider2D& ground = Box("ground", {0, 0, 10}, {500, 500});  // far more cells than the grid keeps
    for (int i = 0; i < 50; ++i) Box("small", {float(i), 0, 0}, {0.5f, 0.5f});
    EXPECT_EQ(world.OverlapPoint({200, 200}), &ground);
    EXPECT_EQ(world.OverlapPoint({10, 0})->gameObject().name, "small");
    EXPECT_EQ(world.OverlapPoint({10.5f, 0}), &ground);  // between two small ones
    world.settings.cellSize = 0.25f;                      // a rebuilt grid answers the same
    EXPECT_EQ(world.OverlapPoint({10, 0})->gameObject().name, "small");
    EXPECT_EQ(world.OverlapPoint({10.5f, 0}), &ground);
}

}  // namespace
