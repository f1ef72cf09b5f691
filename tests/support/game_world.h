// One fixture for every test that runs the game's own code in a bare world: a scratch data root with a
// real preferences store, a runtime of a chosen screen with the game's process state installed over it
// (event recorder, haptics), and the pointer driven through real input frames. Boot() is an app start:
// it ends the runtime as an app kill would and starts a new one on the same data (the recorder lives on,
// as the app's attribution log does). The module fixtures (state, shell, kit) are thin layers over it.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/camera.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/storage/storage.h"
#include "game/state/game_data_manager.h"
#include "game/state/process.h"
#include "services/attribution/attribution.h"
#include "services/haptics/haptics.h"
#include "tests/support/temp_dir.h"

namespace gt_test {

class GameWorld {
public:
    struct Boot {
        int width = 1080, height = 1920;
        bool haptics = true;                             // the process has a haptics device
        std::function<void(engine::Runtime&)> configure;  // services to set up first (sounds ...)
    };

    explicit GameWorld(const std::string& prefix = "gt-world")
        : dir_(prefix), paths_(engine::DataPaths::FromRoot(dir_.path())) {
        std::string error;
        EXPECT_TRUE(paths_.Ensure(&error)) << error;
    }
    ~GameWorld() { Stop(); }
    GameWorld(const GameWorld&) = delete;
    GameWorld& operator=(const GameWorld&) = delete;

    // A fresh process run on the same data root.
    engine::Runtime& Start(const Boot& boot) {
        Stop();
        prefs_ = engine::Preferences::Open(paths_.prefs);
        engine::RuntimeConfig rc;
        rc.screen.width = boot.width;
        rc.screen.height = boot.height;
        rc.screen.safeArea = {0, 0, float(boot.width), float(boot.height)};
        runtime_ = std::make_unique<engine::Runtime>(rc);
        game::Process::Install(*runtime_, {prefs_.get(), paths_, "", &events_, boot.haptics ? &haptics_ : nullptr});
        if (boot.configure) boot.configure(*runtime_);
        return *runtime_;
    }
    void Stop() {
        runtime_.reset();
        prefs_.reset();
    }
    bool running() const { return runtime_ != nullptr; }

    engine::Runtime& rt() const { return *runtime_; }
    engine::Preferences& prefs() { return *prefs_; }
    const engine::DataPaths& paths() const { return paths_; }
    services::EventRecorder& events() { return events_; }
    services::Haptics& haptics() { return haptics_; }
    game::GameData& record() { return game::GameDataManager::Instance().gameData; }
    std::string recordFile() const { return paths_.persistent + "/GameData.json"; }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) runtime_->Frame();
    }
    // Frames of the runtime's frame time until at least `seconds` have passed.
    void Run(float seconds) { Frames(int(std::ceil(seconds / runtime_->frameTime - 1e-4f))); }

    // The pointer, in screen pixels; each call queues one event and runs one frame.
    void Press(engine::Vec2 p) { Queue(engine::PointerAction::Down, p); }
    void MoveTo(engine::Vec2 p) { Queue(engine::PointerAction::Move, p); }
    void Release(engine::Vec2 p) { Queue(engine::PointerAction::Up, p); }
    void Tap(engine::Vec2 p) {
        Press(p);
        Release(p);
    }
    // The screen point of a world point through the main camera.
    engine::Vec2 Screen(engine::Vec3 world) {
        engine::Camera* cam = engine::Camera::main();
        EXPECT_NE(cam, nullptr);
        if (!cam) return {};
        const engine::Vec3 s = cam->WorldToScreenPoint(world);
        return {s.x, s.y};
    }
    int EventCount(const std::string& name) const {
        int n = 0;
        for (const auto& e : events_.events())
            if (e.name == name) ++n;
        return n;
    }

private:
    void Queue(engine::PointerAction a, engine::Vec2 p) {
        runtime_->input.Queue({a, p});
        runtime_->Frame();
    }

    TempDir dir_;
    engine::DataPaths paths_;
    services::EventRecorder events_;
    services::Haptics haptics_;
    std::unique_ptr<engine::Preferences> prefs_;
    std::unique_ptr<engine::Runtime> runtime_;
};

}  // namespace gt_test
