// A small world for the shell's behaviours: the shared game world (tests/support/game_world.h) with the
// sound recipes, test scenes built by hand (a camera, a fade view, buildings), and taps in world or
// screen coordinates through the engine's input queue.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/core/core.h"
#include "engine/physics/physics.h"
#include "engine/render/render.h"
#include "engine/storage/storage.h"
#include "engine/ui/ui.h"
#include "game/shell/shell.h"
#include "game/state/state.h"
#include "services/attribution/attribution.h"
#include "services/haptics/haptics.h"
#include "tests/support/game_world.h"
#include "tests/support/temp_dir.h"

namespace shell_test {

namespace fs = std::filesystem;

// Runs shell tests against a real engine runtime and gives them helpers to build scenes, step time
// and tap. A test calls Boot first; the runtime, frame, tap and service helpers then all go
// through the one GameWorld in world_. Taps given as a world point or a UI object's name are
// turned into screen points and end in PressScreen. The scene pieces are static and act on
// Runtime::Current(), so they also work inside a scene's build callback.
struct TempDir : gt_test::TempDir {
    TempDir() : gt_test::TempDir("gt-shell") {}
};

class ShellWorld : public ::testing::Test {
protected:
    ShellWorld() : world_("gt-shell") { engine::Log::SetEcho(false); }
    // Runs even when an ASSERT has ended the test body early. The world stops while the echo is
    // still off, so whatever is logged on the way down stays quiet, and the echo is back on for
    // the next test.
    ~ShellWorld() override {
        world_.Stop();
        engine::Log::SetEcho(true);
    }

    // A fresh process run ("app start") on the same data root.
    engine::Runtime& Boot(int w = 1080, int h = 1920) {
        gt_test::GameWorld::Boot boot;
        boot.width = w;
        boot.height = h;
        boot.configure = [](engine::Runtime& rt) {
            engine::AudioConfig ac;
            ac.recipesDir = std::string(GT_SOURCE_DIR) + "/content/sounds";
            rt.Get<engine::Audio>().Configure(std::move(ac));
        };
        return world_.Start(boot);
    }
    engine::Runtime& rt() { return world_.rt(); }

    void Frames(int n) { world_.Frames(n); }
    // Time is counted in frames at 60 per second. Adding 0.5 rounds to the nearest frame, so 0.3 s
    // is 18 frames even if the float product lands just below 18.
    void Seconds(float s) { Frames(int(s * 60.f + 0.5f)); }

    void PressScreen(engine::Vec2 p) { world_.Tap(p); }
    engine::Vec2 ScreenOf(engine::Vec2 world) { return world_.Screen({world.x, world.y, 0}); }
    void TapWorld(engine::Vec2 world) { PressScreen(ScreenOf(world)); }
    // Taps the centre of the object's rectangle: x 100 with width 40 gives 120. A missing object
    // fails the test, but the ASSERT returns only from this helper, so the caller's next lines
    // still run.
    void TapUi(const std::string& name) {
        engine::GameObject* go = rt().Find(name);
        ASSERT_NE(go, nullptr) << name;
        engine::Rect r = engine::RectOf(*go)->ScreenRect();
        PressScreen({r.x + r.w / 2, r.y + r.h / 2});
    }

    game::GameData& Record() { return world_.record(); }
    // An unknown parameter reads as 999, so a mistyped name cannot pass for a level of 0.
    float Mixer(const char* p) { return rt().Get<engine::Audio>().mixer().GetParameter(p).value_or(999); }
    engine::UiManager& Ui() { return rt().Get<engine::UiManager>(); }
    services::EventRecorder& events() { return world_.events(); }
    services::Haptics& haptics() { return world_.haptics(); }
    const engine::DataPaths& paths() const { return world_.paths(); }
    engine::Preferences& prefs() { return world_.prefs(); }

    // ---- scene pieces
    static engine::Camera& Camera() {
        auto& go = engine::Runtime::Current().CreateObject("Main Camera");
        go.tag = "MainCamera";
        // Set back from the z 0 plane on which Building places its objects.
        go.transform.localPosition = {0, 0, -10};
        return go.AddComponent<engine::Camera>();
    }
    static game::FadeInOut& FadeView(int target) {
        engine::Runtime& r = engine::Runtime::Current();
        auto& canvas = engine::CreateCanvas(r, "FadeCanvas", 1000);
        auto& root = engine::CreateUiObject(r, "Fade", &canvas.transform);
        root.AddComponent<engine::UiImage>().color = {0, 0, 0, 1};
        auto& fade = root.AddComponent<game::FadeInOut>();
        fade.sceneIndex = target;
        game::FadeInOut::Register(fade);
        // The same root goes to both registries: FadeInOut receives the component, the UiManager
        // the view named Custom / Fade.
        r.Get<engine::UiManager>().RegisterView(root, "Custom", "Fade", false);
        return fade;
    }
    static game::Buliding& Building(const std::string& name, engine::Vec2 at, int scene, int layer = 0) {
        auto& go = engine::Runtime::Current().CreateObject(name);
        go.layer = layer;
        go.transform.localPosition = {at.x, at.y, 0};
        go.AddComponent<engine::SpriteRenderer>();
        // The outline is a 2 x 2 square around the object's position, so a building at (3, 1)
        // covers x 2 to 4 and y 0 to 2, and TapWorld on that position lands inside it.
        go.AddComponent<engine::PolygonCollider2D>().SetPoints({{-1, -1}, {1, -1}, {1, 1}, {-1, 1}});
        auto& b = go.AddComponent<game::Buliding>();
        b.SceneIndex = scene;
        return b;
    }
    // A scene with a camera and its fade view, plus `extra`.
    static engine::SceneDef Scene(const std::string& name, int fadeTarget,
                                  std::function<void(engine::Scene&)> extra = {}) {
        // The builder runs later, after this function has returned, so it captures fadeTarget and
        // extra by value.
        return {name, nullptr, [fadeTarget, extra](engine::Scene& s, std::shared_ptr<void>) {
                    Camera();
                    FadeView(fadeTarget);
                    // The default extra is an empty std::function, and calling one throws.
                    if (extra) extra(s);
                }};
    }

private:
    gt_test::GameWorld world_;
};

}  // namespace shell_test
