// A small world for the shell's behaviours: a runtime with the game's process state over a real
// preferences store in a scratch folder, test scenes built by hand (a camera, a fade view, buildings),
// and taps in world or screen coordinates through the engine's input queue.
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
#include "tests/support/temp_dir.h"

namespace shell_test {

namespace fs = std::filesystem;

struct TempDir : gt_test::TempDir {
    TempDir() : gt_test::TempDir("gt-shell") {}
};

class ShellWorld : public ::testing::Test {
protected:
    ShellWorld() : paths_(engine::DataPaths::FromRoot(dir_.path())) {
        engine::Log::SetEcho(false);
        std::string error;
        EXPECT_TRUE(paths_.Ensure(&error)) << error;
    }
    ~ShellWorld() override {
        runtime_.reset();
        prefs_.reset();
        engine::Log::SetEcho(true);
    }

    // A fresh process run ("app start") on the same data root.
    engine::Runtime& Boot(int w = 1080, int h = 1920) {
        runtime_.reset();
        prefs_.reset();
        prefs_ = engine::Preferences::Open(paths_.prefs);
        engine::RuntimeConfig rc;
        rc.screen.width = w;
        rc.screen.height = h;
        rc.screen.safeArea = {0, 0, float(w), float(h)};
        runtime_ = std::make_unique<engine::Runtime>(rc);
        game::Process::Install(*runtime_, {prefs_.get(), paths_, "", &events_, &haptics_});
        engine::AudioConfig ac;
        ac.recipesDir = std::string(GT_SOURCE_DIR) + "/content/sounds";
        runtime_->Get<engine::Audio>().Configure(std::move(ac));
        return *runtime_;
    }
    engine::Runtime& rt() { return *runtime_; }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) rt().Frame();
    }
    void Seconds(float s) { Frames(int(s * 60.f + 0.5f)); }

    void PressScreen(engine::Vec2 p) {
        rt().input.Queue({engine::PointerAction::Down, p});
        rt().Frame();
        rt().input.Queue({engine::PointerAction::Up, p});
        rt().Frame();
    }
    engine::Vec2 ScreenOf(engine::Vec2 world) {
        engine::Camera* cam = engine::Camera::main();
        EXPECT_NE(cam, nullptr);
        const engine::Vec3 s = cam->WorldToScreenPoint({world.x, world.y, 0});
        return {s.x, s.y};
    }
    void TapWorld(engine::Vec2 world) { PressScreen(ScreenOf(world)); }
    void TapUi(const std::string& name) {
        engine::GameObject* go = rt().Find(name);
        ASSERT_NE(go, nullptr) << name;
        engine::Rect r = engine::RectOf(*go)->ScreenRect();
        PressScreen({r.x + r.w / 2, r.y + r.h / 2});
    }

    game::GameData& Record() { return game::GameDataManager::Instance().gameData; }
    float Mixer(const char* p) { return rt().Get<engine::Audio>().mixer().GetParameter(p).value_or(999); }
    engine::UiManager& Ui() { return rt().Get<engine::UiManager>(); }
    services::EventRecorder& events() { return events_; }
    services::Haptics& haptics() { return haptics_; }
    const engine::DataPaths& paths() const { return paths_; }
    engine::Preferences& prefs() { return *prefs_; }

    // ---- scene pieces
    static engine::Camera& Camera() {
        auto& go = engine::Runtime::Current().CreateObject("Main Camera");
        go.tag = "MainCamera";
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
        r.Get<engine::UiManager>().RegisterView(root, "Custom", "Fade", false);
        return fade;
    }
    static game::Buliding& Building(const std::string& name, engine::Vec2 at, int scene, int layer = 0) {
        auto& go = engine::Runtime::Current().CreateObject(name);
        go.layer = layer;
        go.transform.localPosition = {at.x, at.y, 0};
        go.AddComponent<engine::SpriteRenderer>();
        go.AddComponent<engine::PolygonCollider2D>().SetPoints({{-1, -1}, {1, -1}, {1, 1}, {-1, 1}});
        auto& b = go.AddComponent<game::Buliding>();
        b.SceneIndex = scene;
        return b;
    }
    // A scene with a camera and its fade view, plus `extra`.
    static engine::SceneDef Scene(const std::string& name, int fadeTarget,
                                  std::function<void(engine::Scene&)> extra = {}) {
        return {name, nullptr, [fadeTarget, extra](engine::Scene& s, std::shared_ptr<void>) {
                    Camera();
                    FadeView(fadeTarget);
                    if (extra) extra(s);
                }};
    }

private:
    TempDir dir_;
    engine::DataPaths paths_;
    services::EventRecorder events_;
    services::Haptics haptics_;
    std::unique_ptr<engine::Preferences> prefs_;
    std::unique_ptr<engine::Runtime> runtime_;
};

}  // namespace shell_test
