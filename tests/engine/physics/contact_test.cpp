// Trigger contacts over fixed steps: enter / stay / exit, the body rule, disabling and destroying in
// contact, and hooks that change the world while events are delivered.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/core.h"
#include "engine/physics/physics.h"

using namespace engine;

namespace {

std::vector<std::string> g_events;

class Recorder : public Behaviour {
public:
    std::function<void(const char*, Collider2DBase&)> extra;
    const char* TypeName() const override { return "Recorder"; }
    void OnTriggerEnter2D(Collider2DBase& o) override { Note("enter", o); }
    void OnTriggerStay2D(Collider2DBase& o) override { Note("stay", o); }
    void OnTriggerExit2D(Collider2DBase& o) override { Note("exit", o); }

private:
    void Note(const char* what, Collider2DBase& o) {
        g_events.push_back(gameObject().name + ":" + what + ":" + o.gameObject().name);
        if (extra) extra(what, o);
    }
};

struct ContactTest : ::testing::Test {
    ContactTest() {
        Log::SetEcho(false);
        g_events.clear();
    }
    Runtime rt;
    PhysicsWorld& world = rt.Get<PhysicsWorld>();

    // The hair: a trigger with a kinematic body. The dryer: a plain collider moved by its transform.
    GameObject& hair = MakeHair();
    GameObject& dryer = MakeDryer();

    GameObject& MakeHair() {
        GameObject& g = rt.CreateObject("hair");
        g.AddComponent<BoxCollider2D>().isTrigger = true;
        g.AddComponent<Rigidbody2D>().bodyType = RigidbodyType2D::Kinematic;
        g.AddComponent<Recorder>();
        return g;
    }
    GameObject& MakeDryer() {
        GameObject& g = rt.CreateObject("dryer");
        g.tag = "AirBlower";
        g.transform.localPosition = {5, 0, 0};
        g.AddComponent<CircleCollider2D>();
        g.AddComponent<Recorder>();
        return g;
    }
    void Step() { rt.Frame(0.02f); }  // exactly one fixed step
};

TEST_F(ContactTest, EnterStayExitOverFixedSteps) {
    Step();
    EXPECT_TRUE(g_events.empty());
    dryer.transform.localPosition = {0.8f, 0, 0};  // circle r 0.5 reaches x 0.3 < box edge 0.5
    Step();
    EXPECT_EQ(g_events, (std::vector<std::string>{"hair:enter:dryer", "dryer:enter:hair"}));
    g_events.clear();
    Step();
    Step();
    EXPECT_EQ(g_events, (std::vector<std::string>{"hair:stay:dryer", "dryer:stay:hair", "hair:stay:dryer",
                                                  "dryer:stay:hair"}));
    EXPECT_TRUE(world.IsTouching(*hair.GetComponent<Collider2DBase>(), *dryer.GetComponent<Collider2DBase>()));
    g_events.clear();
    dryer.transform.localPosition = {3, 0, 0};
    Step();
    EXPECT_EQ(g_events, (std::vector<std::string>{"hair:exit:dryer", "dryer:exit:hair"}));
    EXPECT_EQ(world.contactCount(), 0);
}

TEST_F(ContactTest, NoFixedStepNoEvents) {
    dryer.transform.localPosition = {0, 0, 0};
    rt.Frame(0.01f);  // the accumulator has not reached a step
    EXPECT_TRUE(g_events.empty());
    rt.Frame(0.01f);
    EXPECT_EQ(g_events.size(), 2u);
    g_events.clear();
    rt.Frame(0.05f);  // two steps in one frame: two stays each side
    EXPECT_EQ(g_events.size(), 4u);
}

TEST_F(ContactTest, TheBodyRule) {
    struct Case {
        const char* what;
        bool hairTrigger, hairBody, dryerTrigger;
        RigidbodyType2D hairType;
        bool contact;
    };
    const Case cases[] = {
        {"trigger with kinematic body vs static collider", true, true, false, RigidbodyType2D::Kinematic, true},
        {"trigger with dynamic body vs static collider", true, true, false, RigidbodyType2D::Dynamic, true},
        {"two static triggers", true, false, true, RigidbodyType2D::Kinematic, false},
        {"static trigger vs static collider", true, false, false, RigidbodyType2D::Kinematic, false},
        {"a static body counts as none", true, true, false, RigidbodyType2D::Static, false},
        {"no trigger at all", false, true, false, RigidbodyType2D::Kinematic, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        hair.GetComponent<BoxCollider2D>()->isTrigger = c.hairTrigger;
        dryer.GetComponent<CircleCollider2D>()->isTrigger = c.dryerTrigger;
        Rigidbody2D* body = hair.GetComponent<Rigidbody2D>();
        body->bodyType = c.hairType;
        body->gravityScale = 0;
        body->SetEnabled(c.hairBody);
        dryer.transform.localPosition = {0, 0, 0};
        Step();
        EXPECT_EQ(world.contactCount(), c.contact ? 1 : 0);
        dryer.transform.localPosition = {9, 0, 0};
        Step();
        EXPECT_EQ(world.contactCount(), 0);
    }
    // Without the rule, two static triggers touch.
    world.settings.triggersNeedBody = false;
    hair.GetComponent<BoxCollider2D>()->isTrigger = true;
    hair.GetComponent<Rigidbody2D>()->SetEnabled(false);
    dryer.transform.localPosition = {0, 0, 0};
    Step();
    EXPECT_EQ(world.contactCount(), 1);
}

TEST_F(ContactTest, CollidersOfOneBodyDoNotTouchAndChildCollidersReportToTheBody) {
    GameObject& child = rt.CreateObject("hairChild", &hair.transform);
    child.AddComponent<CircleCollider2D>();  // same body as the hair's trigger
    Step();
    EXPECT_EQ(world.contactCount(), 0);
    // A child collider of the body meets the dryer: the child and the body's object both hear it.
    hair.GetComponent<BoxCollider2D>()->SetEnabled(false);
    GameObject& trig = rt.CreateObject("sensor", &hair.transform);
    trig.AddComponent<BoxCollider2D>().isTrigger = true;
    trig.AddComponent<Recorder>();
    dryer.transform.localPosition = {0.9f, 0, 0};
    g_events.clear();
    Step();
    EXPECT_EQ(g_events, (std::vector<std::string>{"dryer:enter:sensor", "sensor:enter:dryer", "hair:enter:dryer"}));
}

TEST_F(ContactTest, DisablingOrDeactivatingInContactGivesExitNextStep) {
    dryer.transform.localPosition = {0, 0, 0};
    Step();
    g_events.clear();
    dryer.GetComponent<CircleCollider2D>()->SetEnabled(false);
    EXPECT_TRUE(g_events.empty());  // not from inside SetEnabled
    Step();
    EXPECT_EQ(g_events, (std::vector<std::string>{"hair:exit:dryer", "dryer:exit:hair"}));
    g_events.clear();
    dryer.GetComponent<CircleCollider2D>()->SetEnabled(true);
    Step();
    EXPECT_EQ(g_events.size(), 2u);  // enter again
    g_events.clear();
    dryer.SetActive(false);
    Step();
    // The inactive object's behaviours hear nothing; the hair hears the exit.
    EXPECT_EQ(g_events, (std::vector<std::string>{"hair:exit:dryer"}));
}

TEST_F(ContactTest, DestroyedInContactEndsSilently) {
    dryer.transform.localPosition = {0, 0, 0};
    Step();
    g_events.clear();
    rt.Destroy(dryer);
    Step();  // still alive during this frame's fixed step: a stay; destroyed at the frame's end
    EXPECT_EQ(g_events.size(), 2u);
    g_events.clear();
    Step();
    EXPECT_TRUE(g_events.empty());
    EXPECT_EQ(world.contactCount(), 0);
}

TEST_F(ContactTest, HooksThatDestroyOrDisableDuringDeliveryAreSafe) {
    GameObject& other = rt.CreateObject("other");
    other.AddComponent<CircleCollider2D>();
    other.AddComponent<Recorder>();
    dryer.transform.localPosition = {0, 0, 0};
    // The hair's recorder destroys the dryer at once on enter and disables the other collider.
    hair.GetComponent<Recorder>()->extra = [&](const char* what, Collider2DBase& o) {
        if (std::string(what) != "enter") return;
        const std::string name = o.gameObject().name;
        if (name == "dryer") rt.DestroyImmediate(o.gameObject());
        if (name == "other") o.SetEnabled(false);
    };
    Step();  // ASan: no event may reach the freed dryer
    for (const std::string& e : g_events) EXPECT_EQ(e.find("dryer:"), std::string::npos) << e;
    g_events.clear();
    Step();
    EXPECT_EQ(g_events, (std::vector<std::string>{"hair:exit:other", "other:exit:hair"}));
}

TEST_F(ContactTest, DisabledBehavioursAndIgnoredLayersHearNothing) {
    dryer.GetComponent<Recorder>()->SetEnabled(false);
    dryer.transform.localPosition = {0, 0, 0};
    Step();
    EXPECT_EQ(g_events, (std::vector<std::string>{"hair:enter:dryer"}));
    g_events.clear();
    dryer.layer = 9;
    world.IgnoreLayerCollision(0, 9);
    EXPECT_TRUE(world.GetIgnoreLayerCollision(9, 0));
    Step();
    EXPECT_EQ(g_events, (std::vector<std::string>{"hair:exit:dryer"}));
}

}  // namespace
