// Behaviour lifecycle, the frame order, calls by name and destruction timing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/core.h"

using namespace engine;

namespace {
// Shared by every behaviour and service below, so the order of entries shows the order of calls
// across objects. The fixture empties it before each test.
std::vector<std::string> g_trace;

// Records each lifecycle call as tag and hook name. The tag is read when the call happens, not
// when the object is built, so a test can rename a tracer and see which name Awake used.
class Tracer : public Behaviour {
public:
    std::string tag;
    explicit Tracer(std::string t = "t") : tag(std::move(t)) {
        RegisterMethod("Ping", [this] { g_trace.push_back(tag + ".Ping"); });
    }
    const char* TypeName() const override { return "Tracer"; }
    void Awake() override { g_trace.push_back(tag + ".Awake"); }
    void OnEnable() override { g_trace.push_back(tag + ".OnEnable"); }
    void Start() override { g_trace.push_back(tag + ".Start"); }
    void Update() override { g_trace.push_back(tag + ".Update"); }
    void LateUpdate() override { g_trace.push_back(tag + ".LateUpdate"); }
    void OnDisable() override { g_trace.push_back(tag + ".OnDisable"); }
    void OnDestroy() override { g_trace.push_back(tag + ".OnDestroy"); }
};

// Marks the two points where the frame hands control to services: "fixed" for a fixed step and
// "tweens" for the slot after the scheduler.
class TracingService : public Service {
public:
    explicit TracingService(Runtime&) {}
    void FixedStep(float) override { g_trace.push_back("fixed"); }
    void AfterScheduler(float) override { g_trace.push_back("tweens"); }
};

struct LifecycleTest : ::testing::Test {
    LifecycleTest() { g_trace.clear(); Log::SetEcho(false); }
    Runtime rt;
};
}  // namespace

TEST_F(LifecycleTest, FrameRunsPhasesInOrder) {
    rt.Get<TracingService>();
    GameObject& g = rt.CreateObject("a");
    g.AddComponent<Tracer>("a");
    rt.renderHook = [] { g_trace.push_back("render"); };
    // Adding a component to an active object has already run Awake and OnEnable, so these entries
    // are dropped to leave only the frame itself.
    g_trace.clear();
    // Exactly one fixed step long, so "fixed" appears once.
    rt.Frame(0.02f);
    const std::vector<std::string> want = {"fixed", "a.Start", "a.Update", "tweens", "a.LateUpdate", "render"};
    EXPECT_EQ(g_trace, want);
}

TEST_F(LifecycleTest, AwakeWaitsForActivationAndStartRunsOnce) {
    GameObject& g = rt.CreateObject("a");
    g.SetActive(false);
    // The object is inactive, so the component is attached but its Awake is held back.
    g.AddComponent<Tracer>("a");
    EXPECT_TRUE(g_trace.empty());
    rt.Frame();
    EXPECT_TRUE(g_trace.empty()) << "inactive objects get no calls";
    g.SetActive(true);
    // Activation runs both hooks inside SetActive, without waiting for a frame. Start is left to
    // the next frame.
    EXPECT_EQ(g_trace, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
    rt.Frame();
    rt.Frame();
    EXPECT_EQ(std::count(g_trace.begin(), g_trace.end(), "a.Start"), 1);
    EXPECT_EQ(std::count(g_trace.begin(), g_trace.end(), "a.Update"), 2);
}

TEST_F(LifecycleTest, DisablingParentDisablesChildrenAndBalancesCalls) {
    GameObject& parent = rt.CreateObject("p");
    GameObject& child = rt.CreateObject("c", &parent.transform);
    auto& t = child.AddComponent<Tracer>("c");
    g_trace.clear();
    parent.SetActive(false);
    parent.SetActive(false);
    t.SetEnabled(false);  // already not enabled-in-hierarchy: no second OnDisable
    // The parent is still off, so this changes only the component's own flag; OnEnable has to wait
    // for the parent.
    t.SetEnabled(true);
    parent.SetActive(true);
    EXPECT_EQ(g_trace, (std::vector<std::string>{"c.OnDisable", "c.OnEnable"}));
}

TEST_F(LifecycleTest, BuildScopeDefersAwakeUntilFieldsAreSet) {
    // Outside a build scope AddComponent would run Awake at once, and the trace would show "x"
    // instead of "built".
    rt.BeginBuild();
    GameObject& g = rt.CreateObject("a");
    auto& t = g.AddComponent<Tracer>("x");
    t.tag = "built";
    EXPECT_TRUE(g_trace.empty());
    rt.EndBuild();
    EXPECT_EQ(g_trace, (std::vector<std::string>{"built.Awake", "built.OnEnable"}));
}

TEST_F(LifecycleTest, DestroyTakesEffectAtEndOfFrame) {
    GameObject& g = rt.CreateObject("a");
    g.AddComponent<Tracer>("a");
    // The id is copied first because the reference g dangles once the frame has freed the object.
    const ObjectId id = g.id();
    rt.Destroy(g);
    EXPECT_TRUE(rt.Alive(id)) << "still there during the frame";
    rt.Frame();
    EXPECT_FALSE(rt.Alive(id));
    EXPECT_EQ(g_trace.back(), "a.OnDestroy");
    EXPECT_EQ(std::count(g_trace.begin(), g_trace.end(), "a.Update"), 0) << "a destroyed object gets no Update";
}

TEST_F(LifecycleTest, DestroyWithDelayAndImmediate) {
    GameObject& a = rt.CreateObject("a");
    GameObject& b = rt.CreateObject("b");
    GameObject& child = rt.CreateObject("bc", &b.transform);
    const ObjectId ida = a.id(), idb = b.id(), idc = child.id();
    // The delay counts frame time: after two frames of 0.02 s only 0.04 s have passed and the
    // object lives, and the third frame brings 0.06 s and ends it.
    rt.Destroy(a, 0.05f);
    rt.DestroyImmediate(b);
    EXPECT_FALSE(rt.Alive(idb));
    EXPECT_FALSE(rt.Alive(idc)) << "children go with their parent";
    rt.Frame(0.02f);
    rt.Frame(0.02f);
    EXPECT_TRUE(rt.Alive(ida));
    rt.Frame(0.02f);
    EXPECT_FALSE(rt.Alive(ida));
}

TEST_F(LifecycleTest, InvokeRunsWhenDueAfterUpdateNeverInline) {
    GameObject& g = rt.CreateObject("a");
    auto& t = g.AddComponent<Tracer>("a");
    // This frame gets Start out of the way, so that later frames record only Update, Ping and
    // LateUpdate.
    rt.Frame(0.1f);
    g_trace.clear();
    // Due 0.15 s from now: the next frame reaches 0.1 s and must not run it, the one after reaches
    // 0.2 s and must.
    t.Invoke("Ping", 0.15f);
    EXPECT_TRUE(t.IsInvoking("Ping"));
    EXPECT_TRUE(g_trace.empty());
    rt.Frame(0.1f);
    EXPECT_EQ(std::count(g_trace.begin(), g_trace.end(), "a.Ping"), 0);
    rt.Frame(0.1f);
    EXPECT_EQ(std::count(g_trace.begin(), g_trace.end(), "a.Ping"), 1);
    // Ping comes after the frame's Update and before its LateUpdate.
    auto ping = std::find(g_trace.begin(), g_trace.end(), "a.Ping");
    EXPECT_EQ(*(ping - 1), "a.Update");
    EXPECT_EQ(*(ping + 1), "a.LateUpdate");
    EXPECT_FALSE(t.IsInvoking("Ping"));
}

TEST_F(LifecycleTest, InvokeDiesWithItsObjectAndCanBeCancelled) {
    GameObject& a = rt.CreateObject("a");
    GameObject& b = rt.CreateObject("b");
    auto& ta = a.AddComponent<Tracer>("a");
    auto& tb = b.AddComponent<Tracer>("b");
    ta.Invoke("Ping", 0.05f);
    tb.Invoke("Ping", 0.01f);
    // b stays alive, so only this cancel can stop its call, while a's call has to be stopped by
    // the destruction of its object.
    tb.CancelInvoke("Ping");
    rt.Destroy(a);
    rt.Frame();  // a dies at the end of this frame, its call is due later
    for (int i = 0; i < 5; ++i) rt.Frame();
    EXPECT_EQ(std::count(g_trace.begin(), g_trace.end(), "a.Ping"), 0);
    EXPECT_EQ(std::count(g_trace.begin(), g_trace.end(), "b.Ping"), 0);
}

TEST_F(LifecycleTest, UnknownInvokeNameWarns) {
    auto& t = rt.CreateObject("a").AddComponent<Tracer>("a");
    // The log may already hold lines, so the test counts from here. The assertion below also
    // guards the read of the first new line.
    const size_t before = Log::Count();
    t.Invoke("Nope", 0);
    ASSERT_EQ(Log::Count(), before + 1);
    EXPECT_EQ(Log::Lines(before)[0].level, LogLevel::Warning);
}

TEST_F(LifecycleTest, FixedStepsFollowFrameTime) {
    int steps = 0;
    struct Counter : Service {
        int* n;
        explicit Counter(Runtime&) {}
        void FixedStep(float) override { ++*n; }
    };
    // The counter's pointer has no initial value, so it must be set before the first frame can run
    // a fixed step.
    rt.Get<Counter>().n = &steps;
    // A frame of 16.7 ms is shorter than a 20 ms step, so some frames run no step and the unused
    // time must carry over. Sixty frames make one second, which is 50 steps.
    for (int i = 0; i < 60; ++i) rt.Frame(1.f / 60.f);
    EXPECT_EQ(steps, 50);  // one second of 0.02 s steps
}

TEST_F(LifecycleTest, InspectAndSetFields) {
    struct Fields : Behaviour {
        int step = 3;
        float speed = 1.5f;
        std::string label = "x";
        GameObject* target = nullptr;
        // Each field is registered by name with the address of the member, so Inspect and SetField
        // work on the live object.
        Fields() { Field("step", &step); Field("speed", &speed); Field("label", &label); Field("target", &target); }
        const char* TypeName() const override { return "Fields"; }
    };
    GameObject& g = rt.CreateObject("a");
    auto& f = g.AddComponent<Fields>();
    f.target = &g;
    Json j;
    f.Inspect(j);
    EXPECT_EQ(j["step"], 3);
    // An object reference is shown by the object's name.
    EXPECT_EQ(j["target"], "a");
    EXPECT_EQ(j["enabled"], true);
    // SetField returns an empty string on success and an error text otherwise.
    EXPECT_EQ(f.SetField("step", 7), "");
    EXPECT_EQ(f.step, 7);
    EXPECT_NE(f.SetField("step", "seven"), "");
    // A reference can be inspected but not set from a name.
    EXPECT_NE(f.SetField("target", "b"), "");
    EXPECT_NE(f.SetField("missing", 1), "");
    // A whole number is accepted for a float field, whereas text for an integer field is refused
    // above.
    EXPECT_EQ(f.SetField("speed", 2), "");
    EXPECT_FLOAT_EQ(f.speed, 2.f);
}

TEST_F(LifecycleTest, ActiveInHierarchyFollowsReparenting) {
    GameObject& off = rt.CreateObject("off");
    off.SetActive(false);
    GameObject& child = rt.CreateObject("child");
    GameObject& grandchild = rt.CreateObject("gc", &child.transform);
    grandchild.AddComponent<Tracer>("gc");
    g_trace.clear();
    // Nobody switched the grandchild off; it loses its active state through the new ancestor, and
    // the move itself must deliver OnDisable.
    child.transform.SetParent(&off.transform);
    EXPECT_FALSE(grandchild.activeInHierarchy());
    EXPECT_EQ(g_trace, (std::vector<std::string>{"gc.OnDisable"}));
    off.SetActive(true);
    EXPECT_TRUE(grandchild.activeInHierarchy());
    child.SetActive(false);
    // Leaving the once inactive parent does not help, because the child's own flag was cleared
    // just before.
    child.transform.SetParent(nullptr);
    EXPECT_FALSE(grandchild.activeInHierarchy()) << "its own parent is still off";
    child.SetActive(true);
    EXPECT_TRUE(grandchild.activeInHierarchy());
}

TEST_F(LifecycleTest, AwakeThatDestroysItsObjectAtOnceIsSafe) {
    struct SelfDestroying : Behaviour {
        const char* TypeName() const override { return "SelfDestroying"; }
        void Awake() override { runtime().DestroyImmediate(gameObject()); }
    };
    GameObject& parent = rt.CreateObject("p");
    // With the parent off, every Awake below it is held back, so that they all run in one walk
    // when it is switched on.
    parent.SetActive(false);
    GameObject& dup = rt.CreateObject("dup", &parent.transform);
    dup.AddComponent<SelfDestroying>();
    dup.AddComponent<Tracer>("after");
    // The walk must go on to this sibling even though the object before it was freed on the way.
    rt.CreateObject("sibling", &parent.transform).AddComponent<Tracer>("sib");
    g_trace.clear();
    parent.SetActive(true);  // awakens dup's first component, which frees dup and its other component
    EXPECT_EQ(rt.Find("dup"), nullptr);
    EXPECT_EQ(std::count(g_trace.begin(), g_trace.end(), "sib.Awake"), 1);
    EXPECT_EQ(std::count(g_trace.begin(), g_trace.end(), "after.Awake"), 0);
}

// The frame loop skips hooks a behaviour's type does not override; every way of overriding one must
// still be called, in creation order, and a behaviour without Update still gets its Start.
namespace {
class LateOnlyBase : public Behaviour {
public:
    std::string tag;
    const char* TypeName() const override { return "LateOnlyBase"; }
    void LateUpdate() override { g_trace.push_back(tag + ".LateUpdate"); }
};
class LateThroughBase : public LateOnlyBase {  // inherits the override from its base
public:
    void Update() override { g_trace.push_back(tag + ".Update"); }
};
// The overrides are private, so detecting them must not depend on being able to name them from
// outside. The calls go through the base class, where access in the derived class does not matter.
class PrivateHooks : public Behaviour {
public:
    const char* TypeName() const override { return "PrivateHooks"; }

private:
    void Update() override { g_trace.push_back("p.Update"); }
    void LateUpdate() override { g_trace.push_back("p.LateUpdate"); }
};
class StartOnly : public Behaviour {
public:
    const char* TypeName() const override { return "StartOnly"; }
    void Start() override { g_trace.push_back("s.Start"); }
};
// Checked when compiling. Start is not among the hooks counted here, so a type that overrides
// nothing else has an empty mask and must still be started.
static_assert(core_detail::HooksOf<StartOnly>() == 0);
static_assert(core_detail::HooksOf<LateOnlyBase>() == core_detail::kHookLateUpdate);
static_assert(core_detail::HooksOf<LateThroughBase>() == (core_detail::kHookUpdate | core_detail::kHookLateUpdate));
static_assert(core_detail::HooksOf<PrivateHooks>() == (core_detail::kHookUpdate | core_detail::kHookLateUpdate));
}  // namespace

TEST_F(LifecycleTest, HooksAreCalledHoweverTheyAreOverridden) {
    GameObject& g = rt.CreateObject("g");
    g.AddComponent<StartOnly>();
    g.AddComponent<LateThroughBase>().tag = "t";
    g.AddComponent<PrivateHooks>();
    g.AddComponent<LateOnlyBase>().tag = "l";
    rt.Frame(0.01f);
    // Every Update comes before the first LateUpdate, and within each phase the components run in
    // the order they were added.
    const std::vector<std::string> want = {"s.Start", "t.Update", "p.Update", "t.LateUpdate", "p.LateUpdate",
                                           "l.LateUpdate"};
    EXPECT_EQ(g_trace, want);
    g_trace.clear();
    g.GetComponent<LateThroughBase>()->SetEnabled(false);
    rt.Frame(0.01f);
    // The disabled component drops out of both phases, the others keep their order, and Start is
    // not repeated.
    const std::vector<std::string> next = {"p.Update", "p.LateUpdate", "l.LateUpdate"};
    EXPECT_EQ(g_trace, next);
}
