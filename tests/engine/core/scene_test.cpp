// Scenes by build index: loading now, loading in the background with held activation, survivors, search.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "engine/core/core.h"

using namespace engine;

namespace {
struct Marker : Behaviour {
    const char* TypeName() const override { return "Marker"; }
};

// Scene 0 has no prepare step; scene 1 has one, which can count its runs through the optional
// pointer. That pointer is kept by the scene definition, so the counter must outlive any runtime
// using the list.
std::vector<SceneDef> TwoScenes(std::atomic<int>* prepares = nullptr) {
    SceneDef a{"A", nullptr, [](Scene&, std::shared_ptr<void>) {
                   Runtime::Current().CreateObject("inA").AddComponent<Marker>();
               }};
    SceneDef b{"B",
               [prepares](const SceneLoadContext&) -> std::shared_ptr<void> {
                   if (prepares) ++*prepares;
                   // Makes preparation take noticeable time, so that a load cannot pass for
                   // finished at once.
                   std::this_thread::sleep_for(std::chrono::milliseconds(5));
                   return std::make_shared<int>(42);
               },
               [](Scene&, std::shared_ptr<void> p) {
                   auto& g = Runtime::Current().CreateObject("inB");
                   // The data travels as an untyped shared pointer, so this cast must name the
                   // type that the prepare step made.
                   g.tag = std::to_string(*static_cast<int*>(p.get()));
               }};
    return {a, b};
}

struct SceneTest : ::testing::Test {
    SceneTest() {
        Log::SetEcho(false);
        rt.SetSceneList(TwoScenes(&prepares));
        rt.StartWithScene(0);
    }
    // Declared before the runtime so that it is destroyed after it; the scene list inside the
    // runtime points here. It is atomic because the prepare step runs on a worker.
    std::atomic<int> prepares{0};
    Runtime rt;
};
}  // namespace

TEST_F(SceneTest, LoadSceneReplacesAtEndOfFrame) {
    EXPECT_EQ(rt.activeScene().buildIndex(), 0);
    ASSERT_NE(rt.Find("inA"), nullptr);
    const ObjectId old = rt.Find("inA")->id();
    rt.LoadScene(1);
    // LoadScene only files the request; the old scene stays until the frame ends.
    EXPECT_EQ(rt.activeScene().buildIndex(), 0);
    rt.Frame();
    EXPECT_EQ(rt.activeScene().buildIndex(), 1);
    EXPECT_FALSE(rt.Alive(old));
    ASSERT_NE(rt.Find("inB"), nullptr);
    EXPECT_EQ(rt.Find("inB")->tag, "42") << "the prepared data reaches the builder";
    // The new scene came in at the end of the last frame, so its start falls in the next one.
    EXPECT_FALSE(rt.activeScene().started());
    rt.Frame();
    EXPECT_TRUE(rt.activeScene().started());
}

TEST_F(SceneTest, BackgroundLoadWaitsForPermission) {
    auto op = rt.LoadSceneAsync(1);
    // Must be cleared before the first frame, or the scene could activate as soon as it is
    // prepared.
    op->allowSceneActivation = false;
    // Progress stops at 0.9 while activation is held back. The loop gives the worker at least 0.4
    // s and then gives up, so a stuck load fails the test instead of hanging it.
    for (int i = 0; i < 200 && op->progress() < 0.9f; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        rt.Frame();
    }
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    rt.Frame();
    EXPECT_EQ(rt.activeScene().buildIndex(), 0) << "held back";
    EXPECT_FALSE(op->isDone());
    op->allowSceneActivation = true;
    rt.Frame();
    EXPECT_EQ(rt.activeScene().buildIndex(), 1);
    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(prepares.load(), 1);
}

TEST_F(SceneTest, UnknownIndexIsAWarningNotACrash) {
    rt.LoadScene(7);
    // Even a refused request returns an operation, and it counts as done, so code waiting on it
    // does not wait forever.
    auto op = rt.LoadSceneAsync(-1);
    rt.Frame();
    EXPECT_EQ(rt.activeScene().buildIndex(), 0);
    EXPECT_TRUE(op->isDone());
}

TEST_F(SceneTest, SurvivorsOutliveSceneLoads) {
    GameObject& keep = rt.CreateObject("keeper");
    rt.CreateObject("kid", &keep.transform);
    rt.DontDestroyOnLoad(keep);
    rt.LoadScene(1);
    rt.Frame();
    EXPECT_NE(rt.Find("keeper"), nullptr);
    EXPECT_NE(rt.Find("keeper/kid"), nullptr);
    // The child was never marked itself; it moves to the persistent scene along with its parent.
    EXPECT_EQ(rt.Find("kid")->scene(), &rt.persistentScene());
}

TEST_F(SceneTest, FindPathsPreferActiveMatches) {
    auto& canvas = rt.CreateObject("Canvas");
    auto& end = rt.CreateObject("End", &canvas.transform);
    auto& panel = rt.CreateObject("Panel", &end.transform);
    auto& close1 = rt.CreateObject("CloseButton", &panel.transform);
    auto& setting = rt.CreateObject("Setting", &canvas.transform);
    auto& close2 = rt.CreateObject("CloseButton", &setting.transform);
    end.SetActive(false);
    // Panel lies between the two names, so a path may skip levels.
    EXPECT_EQ(rt.Find("End/CloseButton"), &close1) << "inactive, but the only match";
    EXPECT_EQ(rt.Find("CloseButton"), &close2) << "the active match wins";
    EXPECT_EQ(rt.Find("Canvas/End/Panel/CloseButton"), &close1);
    // Each name must lie below the one before it, and Panel is under End, not under Setting.
    EXPECT_EQ(rt.Find("Setting/Panel/CloseButton"), nullptr);
    EXPECT_EQ(close1.Path(), "Canvas/End/Panel/CloseButton");
}

TEST_F(SceneTest, SceneEndKillsScheduledCalls) {
    struct Caller : Behaviour {
        int* hits;
        const char* TypeName() const override { return "Caller"; }
    };
    int hits = 0;
    auto& c = rt.CreateObject("caller").AddComponent<Caller>();
    c.hits = &hits;
    // The call belongs to the component, so it must vanish when the scene change destroys the
    // caller.
    c.After(0.05f, [&hits] { ++hits; });
    rt.LoadScene(1);
    for (int i = 0; i < 10; ++i) rt.Frame();
    EXPECT_EQ(hits, 0);
}

TEST(SceneDeterminismTest, DeterministicLoadsFinishPreparingInTheFrameThatAsked) {
    Log::SetEcho(false);
    RuntimeConfig cfg;
    // With this set, the frame waits for the worker's preparation, so the result no longer depends
    // on thread timing.
    cfg.deterministicLoads = true;
    Runtime rt(cfg);
    rt.SetSceneList(TwoScenes());  // scene 1 prepares for a few milliseconds on its worker
    rt.StartWithScene(0);
    auto held = rt.LoadSceneAsync(1);
    // Holding activation back separates the two steps: prepared in the asking frame, activated
    // only once allowed.
    held->allowSceneActivation = false;
    rt.Frame();
    EXPECT_FLOAT_EQ(held->progress(), 0.9f) << "prepared by the end of the asking frame, whatever the machine";
    held->allowSceneActivation = true;
    rt.Frame();
    EXPECT_EQ(rt.activeScene().buildIndex(), 1);
    auto now = rt.LoadSceneAsync(0);
    rt.Frame();
    EXPECT_EQ(rt.activeScene().buildIndex(), 0) << "allowed from the start: active after one frame";
}
