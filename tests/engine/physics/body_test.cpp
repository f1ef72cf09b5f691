// Rigid bodies in the fixed step: gravity, drag, kinematic motion, MovePosition.
#include <gtest/gtest.h>

#include "engine/core/core.h"
#include "engine/physics/physics.h"

using namespace engine;

namespace {

// Runs a Runtime with one Rigidbody2D in 0.02 s frames, one fixed step each, and checks where the
// body ends up. Members initialise in declaration order, so rt must come before go and go before
// body.
struct BodyTest : ::testing::Test {
    BodyTest() { Log::SetEcho(false); }
    Runtime rt;
    GameObject& go = rt.CreateObject("pet");
    Rigidbody2D& body = go.AddComponent<Rigidbody2D>();
};

TEST_F(BodyTest, DynamicBodiesFallWithGravityScale) {
    // Velocity changes before position, so the fall is 9.81 * 0.0004 * 1275, about 5.003, not the
    // 4.905 of the continuous formula; the tolerance tells them apart.
    for (int i = 0; i < 50; ++i) rt.Frame(0.02f);  // one second
    // Semi-implicit Euler: y = -g * dt^2 * n(n+1)/2.
    EXPECT_NEAR(go.transform.position().y, -9.81f * 0.0004f * 50 * 51 / 2, 1e-3f);
    EXPECT_NEAR(body.velocity.y, -9.81f, 1e-3f);
    body.gravityScale = 0;
    // Replacing the velocity also drops the fall speed, which would otherwise carry on without
    // gravity.
    body.velocity = {1, 0};
    const float y = go.transform.position().y;
    for (int i = 0; i < 50; ++i) rt.Frame(0.02f);
    EXPECT_NEAR(go.transform.position().y, y, 1e-4f);
    EXPECT_NEAR(go.transform.position().x, 1, 1e-4f);
}

TEST_F(BodyTest, DragSlowsAndForcesPush) {
    body.gravityScale = 0;
    body.drag = 5;
    body.velocity = {10, 0};
    for (int i = 0; i < 50; ++i) rt.Frame(0.02f);
    EXPECT_LT(body.velocity.x, 0.1f);
    body.drag = 0;
    body.velocity = {};
    body.mass = 2;
    // The impulse acts at once, with no frame run: 4 / mass 2 gives 2.
    body.AddForce({0, 4}, ForceMode2D::Impulse);
    EXPECT_FLOAT_EQ(body.velocity.y, 2);
}

TEST_F(BodyTest, KinematicMovesByVelocityAndMovePositionPlacesAtTheNextStep) {
    body.bodyType = RigidbodyType2D::Kinematic;
    body.velocity = {2, 0};
    for (int i = 0; i < 10; ++i) rt.Frame(0.02f);
    EXPECT_NEAR(go.transform.position().x, 0.4f, 1e-4f);
    go.transform.localPosition.z = 3;
    body.MovePosition({-1, 5});
    EXPECT_NEAR(go.transform.position().x, 0.4f, 1e-4f);  // not before the step
    rt.Frame(0.02f);
    // Exact equality shows that the velocity adds nothing in the step that performs the move;
    // otherwise x would already be -0.96.
    EXPECT_EQ(go.transform.position(), (Vec3{-1, 5, 3}));  // z kept
    rt.Frame(0.02f);
    EXPECT_NEAR(go.transform.position().x, -0.96f, 1e-4f);  // velocity again
    body.angularVelocity = 90;
    for (int i = 0; i < 50; ++i) rt.Frame(0.02f);
    EXPECT_NEAR(go.transform.rotation(), 90, 1e-2f);
    // angularVelocity is still 90, so adding it to this step would give 11.8.
    body.MoveRotation(10);
    rt.Frame(0.02f);
    EXPECT_NEAR(go.transform.rotation(), 10, 1e-4f);
}

TEST_F(BodyTest, StaticAndUnsimulatedBodiesStay) {
    body.bodyType = RigidbodyType2D::Static;
    for (int i = 0; i < 10; ++i) rt.Frame(0.02f);
    EXPECT_EQ(go.transform.position(), (Vec3{0, 0, 0}));
    body.bodyType = RigidbodyType2D::Dynamic;
    body.simulated = false;
    for (int i = 0; i < 10; ++i) rt.Frame(0.02f);
    EXPECT_EQ(go.transform.position(), (Vec3{0, 0, 0}));
    Json j;
    body.Inspect(j);
    EXPECT_EQ(j["bodyTypeName"], "Dynamic");
}

TEST_F(BodyTest, ABodyOnAParentIsTheChildCollidersBody) {
    GameObject& child = rt.CreateObject("child", &go.transform);
    auto& c = child.AddComponent<BoxCollider2D>();
    EXPECT_EQ(c.attachedRigidbody(), &body);
    // A disabled body stays on the parent but no longer counts as the collider's body.
    body.SetEnabled(false);
    EXPECT_EQ(c.attachedRigidbody(), nullptr);
}

}  // namespace
