// The kit tests' world: a scratch data root with a real preferences store, a runtime of a chosen screen
// size with the game's process state installed, the sound recipes, a main camera at the authored size,
// two empty scenes (so fades have somewhere to go) and helpers that drive the pointer through real
// input frames.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/audio/audio.h"
#include "engine/core/core.h"
#include "engine/storage/storage.h"
#include "game/state/game_data_manager.h"
#include "game/state/process.h"
#include "services/attribution/attribution.h"

namespace kittest {

namespace fs = std::filesystem;

inline engine::RuntimeConfig Config(int w, int h) {
    engine::RuntimeConfig c;
    c.screen.width = w;
    c.screen.height = h;
    c.screen.safeArea = {0, 0, float(w), float(h)};
    return c;
}

class KitWorld {
public:
    explicit KitWorld(int w = 1080, int h = 1920) {
        engine::Log::SetEcho(false);
        std::string pattern = (fs::temp_directory_path() / "gt-kit-XXXXXX").string();
        char* made = mkdtemp(pattern.data());
        EXPECT_NE(made, nullptr);
        root_ = pattern;
        paths_ = engine::DataPaths::FromRoot(root_);
        std::string error;
        EXPECT_TRUE(paths_.Ensure(&error)) << error;
        prefs_ = engine::Preferences::Open(paths_.prefs);
        rt_ = std::make_unique<engine::Runtime>(Config(w, h));
        game::Process::Install(*rt_, {prefs_.get(), paths_, "", &events_, nullptr});
        engine::AudioConfig ac;
        ac.recipesDir = std::string(GT_SOURCE_DIR) + "/content/sounds";
        rt_->Get<engine::Audio>().Configure(std::move(ac));
        rt_->SetSceneList({{"First", nullptr, [this](engine::Scene&, std::shared_ptr<void>) { MakeCamera(); }},
                           {"Second", nullptr, [this](engine::Scene&, std::shared_ptr<void>) { MakeCamera(); }}});
        rt_->StartWithScene(0);
    }
    ~KitWorld() {
        rt_.reset();
        prefs_.reset();
        std::error_code ec;
        fs::remove_all(root_, ec);
    }

    engine::Runtime& rt() { return *rt_; }
    engine::Preferences& prefs() { return *prefs_; }
    const engine::DataPaths& paths() const { return paths_; }
    services::EventRecorder& events() { return events_; }
    game::GameData& record() { return game::GameDataManager::Instance().gameData; }

    // Frames of the runtime's fixed frame time until `seconds` have passed.
    void Run(float seconds) {
        const int n = int(std::ceil(seconds / rt_->frameTime - 1e-4f));
        for (int i = 0; i < n; ++i) rt_->Frame();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) rt_->Frame();
    }
    // The pointer, in screen pixels; each call queues one event and runs one frame.
    void Press(engine::Vec2 p) { Queue(engine::PointerAction::Down, p); }
    void MoveTo(engine::Vec2 p) { Queue(engine::PointerAction::Move, p); }
    void Release(engine::Vec2 p) { Queue(engine::PointerAction::Up, p); }
    // The screen point of a world point through the main camera.
    engine::Vec2 Screen(engine::Vec3 world) {
        const engine::Vec3 s = engine::Camera::main()->WorldToScreenPoint(world);
        return {s.x, s.y};
    }
    bool Played(const std::string& name) const {
        for (const auto& p : rt_->Get<engine::Audio>().played())
            if (p.name == name) return true;
        return false;
    }
    int EventCount(const std::string& name) const {
        int n = 0;
        for (const auto& e : events_.events())
            if (e.name == name) ++n;
        return n;
    }

private:
    void Queue(engine::PointerAction a, engine::Vec2 p) {
        rt_->input.Queue({a, p});
        rt_->Frame();
    }
    static void MakeCamera() {
        engine::GameObject& cam = engine::Runtime::Current().CreateObject("Main Camera");
        cam.tag = "MainCamera";
        cam.transform.localPosition = {0, 0, -10};
        cam.AddComponent<engine::Camera>().orthographicSize = 9.6f;
    }

    std::string root_;
    engine::DataPaths paths_;
    services::EventRecorder events_;
    std::unique_ptr<engine::Preferences> prefs_;
    std::unique_ptr<engine::Runtime> rt_;
};

}  // namespace kittest
