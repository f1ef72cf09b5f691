#include <gtest/gtest.h>

#include "engine/core/core.h"

using namespace engine;

namespace {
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
    b.transform.SetParent(&a.transform, true);
    ExpectNear(b.transform.position(), {1, 1, 0});
    EXPECT_NEAR(b.transform.rotation(), 10, 1e-4f);
    ExpectNear(b.transform.lossyScale(), {1, 1, 1});
    b.transform.SetParent(nullptr, false);
    ExpectNear(b.transform.position(), b.transform.localPosition);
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
    ExpectNear(c.ScreenToWorldPoint({1080, 1920, 0}), {5.4f, 9.6f, 0});
    ExpectNear(c.ScreenToWorldPoint({0, 0, 0}), {-5.4f, -9.6f, 0});
    c.SetTargetSize(1920, 1080);
    EXPECT_NEAR(c.aspect(), 1920.f / 1080.f, 1e-5f);
}
