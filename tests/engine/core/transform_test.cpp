/*
 * Checks 2D transform arithmetic (parent chains, mirroring, sibling order) and the camera's
 * mapping between world and screen against values worked out by hand. Each test builds its objects
 * in its own Runtime, so no scene state carries over from one test to the next. The tests write
 * local fields directly and then read world values back through the parents, so a wrong
 * composition order shows up as a wrong number.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/core.h"

using namespace engine;

namespace {
// Compares per component with an absolute tolerance, since rotation through sine and cosine leaves
// small float errors.
void ExpectNear(Vec3 a, Vec3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}
}  // namespace

TEST(TransformTest, WorldConversionsThroughParents) {
    Runtime rt;
    auto& p = rt.CreateObject("p");
    p.transform.localPosition = {1, 2, 0};
    p.transform.localRotation = 90;
    p.transform.localScale = {2, 2, 1};
    auto& c = rt.CreateObject("c", &p.transform);
    c.transform.localPosition = {1, 0, 0};
    // Scale applies first, then rotation, then translation: (1, 0) becomes (2, 0), turns 90
    // degrees to (0, 2), and adding (1, 2) gives (1, 4).
    ExpectNear(c.transform.position(), {1, 4, 0});
    ExpectNear(c.transform.InverseTransformPoint({1, 4, 0}), {0, 0, 0});
    ExpectNear(p.transform.InverseTransformPoint(c.transform.position()), {1, 0, 0});
    c.transform.SetPosition({5, 5, 0});
    ExpectNear(c.transform.position(), {5, 5, 0});
    EXPECT_NEAR(c.transform.rotation(), 90, 1e-4f);
}

TEST(TransformTest, SetParentKeepsWorldPlacement) {
    Runtime rt;
    auto& a = rt.CreateObject("a");
    a.transform.localPosition = {3, 0, 0};
    a.transform.localScale = {2, 2, 1};
    a.transform.localRotation = 30;
    auto& b = rt.CreateObject("b");
    b.transform.localPosition = {1, 1, 0};
    b.transform.localRotation = 10;
    // Keeping the world placement means the local values must absorb the parent: local rotation
    // becomes 10 - 30 = -20 and local x and y scale become 1 / 2.
    b.transform.SetParent(&a.transform, true);
    ExpectNear(b.transform.position(), {1, 1, 0});
    EXPECT_NEAR(b.transform.rotation(), 10, 1e-4f);
    ExpectNear(b.transform.lossyScale(), {1, 1, 1});
    // With false the local values stay as they are, and without a parent they are the world
    // values.
    b.transform.SetParent(nullptr, false);
    ExpectNear(b.transform.position(), b.transform.localPosition);
}

// A figure mirrored by its parent's negative scale turns its parts the mirrored way: the world rotation
// follows where the parts' own points land, so sprites drawn flipped line up with their children.
TEST(TransformTest, RotationUnderAMirroredParent) {
    Runtime rt;
    auto& rig = rt.CreateObject("rig");
    rig.transform.localScale = {-1, 1, 1};
    auto& tail = rt.CreateObject("tail", &rig.transform);
    tail.transform.localRotation = 30;
    auto& tip = rt.CreateObject("tip", &tail.transform);
    tip.transform.localPosition = {1, 0, 0};
    const float c30 = std::cos(30.f * 3.14159265f / 180), s30 = 0.5f;
    ExpectNear(tip.transform.position(), {-c30, s30, 0});
    // Drawn flipped and turned by rotation(), the tail's own +x axis points at 180 + rotation degrees.
    EXPECT_NEAR(tail.transform.rotation(), -30, 1e-4f);
    EXPECT_NEAR(tip.transform.rotation(), -30, 1e-4f);
    tip.transform.SetRotation(-50);
    // The mirror negates the summed angles: -(30 + 20) = -50, so the local angle is 20.
    EXPECT_NEAR(tip.transform.localRotation, 20, 1e-4f);
    // Mirrored twice is not mirrored.
    tail.transform.localScale = {-1, 1, 1};
    // The tail's own flip reverses the tip's 20 once more: -(30 - 20) = -10.
    EXPECT_NEAR(tip.transform.rotation(), -30 + 20, 1e-4f);
    // Re-parenting with the world placement kept keeps the world rotation under a mirror too.
    auto& loose = rt.CreateObject("loose");
    loose.transform.localRotation = 40;
    loose.transform.SetParent(&rig.transform, true);
    EXPECT_NEAR(loose.transform.rotation(), 40, 1e-4f);
    EXPECT_NEAR(loose.transform.localRotation, -40, 1e-4f);
}

TEST(TransformTest, SiblingOrderAndFind) {
    Runtime rt;
    auto& p = rt.CreateObject("p");
    auto& a = rt.CreateObject("a", &p.transform);
    auto& b = rt.CreateObject("b", &p.transform);
    rt.CreateObject("x", &b.transform);
    EXPECT_EQ(b.transform.GetSiblingIndex(), 1);
    b.transform.SetAsFirstSibling();
    EXPECT_EQ(p.transform.GetChild(0), &b.transform);
    a.transform.SetSiblingIndex(0);
    EXPECT_EQ(p.transform.GetChild(0), &a.transform);
    EXPECT_NE(p.transform.Find("b/x"), nullptr);
    // The path is matched level by level, so x under b is not found through a.
    EXPECT_EQ(p.transform.Find("a/x"), nullptr);
}

TEST(CameraTest, MapsWorldToScreenAtAuthoredSize) {
    Runtime rt;  // 1080 x 1920 screen
    auto& cam = rt.CreateObject("Main Camera");
    cam.tag = "MainCamera";
    auto& c = cam.AddComponent<Camera>();
    cam.transform.localPosition = {0, 0, -10};
    ASSERT_EQ(Camera::main(), &c);
    ExpectNear(c.WorldToScreenPoint({0, 0, 0}), {540, 960, 10});
    // 100 pixels make one world unit: 540 / 100 = 5.4 from the centre. The result lies at world z
    // 0, not at the camera's -10.
    ExpectNear(c.ScreenToWorldPoint({1080, 1920, 0}), {5.4f, 9.6f, 0});
    ExpectNear(c.ScreenToWorldPoint({0, 0, 0}), {-5.4f, -9.6f, 0});
    c.SetTargetSize(1920, 1080);
    EXPECT_NEAR(c.aspect(), 1920.f / 1080.f, 1e-5f);
}
