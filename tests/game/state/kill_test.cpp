// Kill test: a child process saves the record over and over, each version different in every field and
// in length, reporting through a pipe before and after each SaveGameData; the parent SIGKILLs it at random
// moments and then starts the game on the same data. The record must be one that was saved (the last
// finished or the one in flight), never a mix and never damaged, and GameData.json must be whole.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <thread>

#include "engine/storage/storage.h"
#include "game/state/game_data_manager.h"
#include "game/state/save_text.h"
#include "state_test_util.h"

namespace {

using game::GameData;

struct Report {
    char kind;  // 'B' save begun, 'E' save ended
    int32_t version;
};

void Fill(GameData& d, int32_t v) {
    d.diamond = v;
    d.count = v;
    d.pet1ticks = int64_t(v) * 1'000'000'007;
    d.套装 = "套装" + std::to_string(v);
    d.unlockList.assign(size_t(v % 40), "item" + std::to_string(v));
}

// The version a record holds, or -1 when its fields do not all agree on one.
int32_t VersionOf(const GameData& d) {
    GameData expect;
    Fill(expect, d.diamond);
    return d == expect ? d.diamond : -1;
}

[[noreturn]] void RunSaver(const engine::DataPaths& paths, int out) {
    alarm(20);  // never outlive a parent that failed to kill us
    engine::Log::SetEcho(false);
    auto prefs = engine::Preferences::Open(paths.prefs);
    engine::Runtime runtime;
    game::Process::Install(runtime, {prefs.get(), paths, "", nullptr, nullptr});
    auto& m = game::GameDataManager::Instance();
    int32_t v = m.gameData.diamond >= 1000 ? m.gameData.diamond : 1000;
    for (;;) {
        ++v;
        Fill(m.gameData, v);
        Report b{'B', v};
        if (write(out, &b, sizeof b) != sizeof b) _exit(5);
        m.SaveGameData();
        Report e{'E', v};
        if (write(out, &e, sizeof e) != sizeof e) _exit(6);
    }
}

TEST(KillTest, KilledSavesLeaveALastOrPreviousRecordAndAWholeFile) {
    state_test::TempDir dir;
    const engine::DataPaths paths = engine::DataPaths::FromRoot(dir.path());
    std::string error;
    ASSERT_TRUE(paths.Ensure(&error)) << error;
    std::mt19937 rng(12345);
    int32_t known = 0;  // the version the last start found (0: none saved yet)
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(6);
    int rounds = 0, midSave = 0, withFinishedSaves = 0;
    for (; rounds < 40 && std::chrono::steady_clock::now() < deadline; ++rounds) {
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            close(fds[0]);
            RunSaver(paths, fds[1]);
        }
        close(fds[1]);
        int32_t begun = 0, ended = 0;
        Report r;
        // One kill in five lands during start-up (before or in the first save); the others once saves run,
        // however slowly a loaded machine starts the child.
        const bool earlyKill = std::uniform_int_distribution<int>(0, 4)(rng) == 0;
        if (earlyKill) {
            std::this_thread::sleep_for(
                std::chrono::microseconds(std::uniform_int_distribution<int>(0, 3000)(rng)));
        } else {
            pollfd pfd{fds[0], POLLIN, 0};
            ASSERT_EQ(poll(&pfd, 1, 10000), 1) << "the saver never started saving";
            ASSERT_EQ(read(fds[0], &r, sizeof r), ssize_t(sizeof r));
            (r.kind == 'B' ? begun : ended) = r.version;
            std::this_thread::sleep_for(
                std::chrono::microseconds(std::uniform_int_distribution<int>(0, 15000)(rng)));
        }
        kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the saver stopped by itself, status " << status;
        while (read(fds[0], &r, sizeof r) == sizeof r) (r.kind == 'B' ? begun : ended) = r.version;
        close(fds[0]);
        if (begun) ++midSave;
        if (ended) ++withFinishedSaves;
        // The last save known to be whole, and the one that may have been cut off.
        const int32_t last = ended ? ended : known;

        // The next start of the game on this data.
        auto prefs = engine::Preferences::Open(paths.prefs);
        engine::Runtime runtime;
        state_test::LogWatch log;
        game::Process::Install(runtime, {prefs.get(), paths, "", nullptr, nullptr});
        const auto& m = game::GameDataManager::Instance();
        ASSERT_TRUE(log.Warnings("[state]").empty()) << log.Warnings()[0];
        int32_t v = 0;
        if (m.origin() == game::GameDataManager::Origin::Fresh) {
            ASSERT_EQ(last, 0) << "round " << rounds << ": a saved record was lost";
        } else {
            ASSERT_EQ(m.origin(), game::GameDataManager::Origin::Stored);
            v = VersionOf(m.gameData);
            ASSERT_TRUE(v == last || (begun > last && v == begun))
                << "round " << rounds << ": record " << v << ", last whole " << last << ", begun " << begun;
        }
        known = v;  // the next child goes on from what it finds
        if (auto file = engine::ReadFile(paths.persistent + "/GameData.json")) {
            game::SaveTextRead f = game::ReadSaveText(*file);
            ASSERT_EQ(f.status, game::SaveTextRead::Status::Clean)
                << "round " << rounds << ": " << f.Summary();
            const int32_t fv = VersionOf(f.data);
            ASSERT_NE(fv, -1);
            // The file is written right after the preference, so it holds the same version or an older one
            // (each kill between the two writes can leave it one behind until the next finished save).
            ASSERT_LE(fv, v);
        }
    }
    EXPECT_GE(rounds, 10);
    EXPECT_GE(midSave, rounds / 2) << "most kills should land while saves are running";
    EXPECT_GE(withFinishedSaves, 3) << "too few rounds finished a save to test the last-or-previous rule";
    EXPECT_GT(known, 1000) << "nothing was ever saved";
}

}  // namespace
