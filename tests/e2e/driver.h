// The end-to-end driver: plays the game in-process through app::AutomationSession, the very object the
// `glowtown --automation` server feeds its stdin lines to. A test sends commands as JSON (or raw lines)
// and gets the replies the binary would print.
//
//   GameDriver game;                                   // fresh data root, automation defaults, scene 0
//   game.Ok({{"cmd", "tap_object"}, {"name", "BathBuilding"}});
//   EXPECT_EQ(game.Ok({{"cmd", "state"}})["scene"], 2);
//
// Each driver gets its own temporary data root (removed afterwards unless GT_KEEP_TEST_DATA is set), so
// tests never share stored data. Only one driver may exist at a time (one engine runtime per process).
// The caches (rasterized art, rendered sounds) depend on the content alone, so the drivers of one build
// share a cache folder in the build: only the first test pays for them. Their writes are atomic, and a
// start removes only the temporaries of writers that are gone, so test processes running side by side
// are safe. A test about a cold or damaged cache points `config.paths.cache` elsewhere in `adjust`.
#pragma once

#include <unistd.h>

#include <atomic>
#include <cctype>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "app/automation/automation_session.h"
#include "engine/core/log.h"

namespace e2e {

using Json = app::Json;

// A fresh folder under the system's temporary folder, removed on destruction.
class TempDataRoot {
public:
    TempDataRoot() {
        static std::atomic<int> counter{0};
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = info ? std::string(info->test_suite_name()) + "." + info->name() : "glowtown";
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch)) && ch != '.') ch = '_';
        path_ = std::filesystem::temp_directory_path() /
                ("glowtown-test-" + std::to_string(getpid()) + "-" + std::to_string(counter++) + "-" + name);
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TempDataRoot() {
        if (!std::getenv("GT_KEEP_TEST_DATA")) {
            std::error_code ec;
            std::filesystem::remove_all(path_, ec);
        }
    }
    TempDataRoot(const TempDataRoot&) = delete;
    TempDataRoot& operator=(const TempDataRoot&) = delete;
    std::string str() const { return path_.string(); }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

class GameDriver {
public:
    // `adjust` may change the automation defaults (scenes, screen, seed ...) before the game starts.
    explicit GameDriver(const std::function<void(app::SessionConfig&)>& adjust = {}) {
        engine::Log::SetEcho(std::getenv("GT_TEST_LOG") != nullptr);
        engine::DataPaths paths = engine::DataPaths::FromRoot(root_.str());
        paths.cache = SharedCacheDir();
        std::string error;
        if (!paths.Ensure(&error)) ADD_FAILURE() << error;
        app::SessionConfig config = app::AutomationConfig(paths);
        if (adjust) adjust(config);
        session_ = std::make_unique<app::AutomationSession>(std::move(config));
    }

    // One raw line -> the raw reply line.
    std::string Line(const std::string& line) { return session_->Handle(line); }
    // One command -> its parsed reply (sent as a line, exactly as a client would). The reply is kept for
    // the driver's life, so `for (auto& p : game.Ok(cmd)["playing"])` is safe.
    const Json& Send(const Json& cmd) {
        replies_.push_back(Json::parse(session_->Handle(cmd.dump())));
        if (afterSend) afterSend(cmd, replies_.back());
        return replies_.back();
    }
    // Called after every command with its reply (a test that mirrors a game into another, say).
    std::function<void(const Json& cmd, const Json& reply)> afterSend;
    // Sends and expects ok:true (a failure is reported with the reply).
    const Json& Ok(const Json& cmd) {
        const Json& r = Send(cmd);
        EXPECT_EQ(r.value("ok", false), true) << "command " << cmd.dump() << " -> " << r.dump();
        return r;
    }
    // Sends and expects ok:false with `code`.
    const Json& Fails(const Json& cmd, const std::string& code) {
        const Json& r = Send(cmd);
        EXPECT_EQ(r.value("ok", true), false) << "command " << cmd.dump() << " -> " << r.dump();
        EXPECT_EQ(r.value("code", ""), code) << "command " << cmd.dump() << " -> " << r.dump();
        EXPECT_TRUE(r.contains("error") && r["error"].is_string() && !r["error"].get<std::string>().empty())
            << r.dump();
        return r;
    }
    bool Has(const std::string& command) {
        const Json& hello = Send({{"cmd", "hello"}});
        for (const auto& c : hello["commands"])
            if (c == command) return true;
        return false;
    }

    // The cache folder every driver of this build shares.
    static std::string SharedCacheDir() { return std::string(GT_BINARY_DIR) + "/test-cache"; }

    app::AutomationSession& session() { return *session_; }
    engine::Runtime& runtime() { return session_->session().runtime(); }
    const TempDataRoot& root() const { return root_; }

private:
    TempDataRoot root_;  // first in, last out: the session closes its files before the folder goes
    std::unique_ptr<app::AutomationSession> session_;
    std::deque<Json> replies_;  // a deque: references to earlier replies stay valid
};

}  // namespace e2e
