// Kill test: a child process loops preference sets and atomic file replacements with a rising counter,
// reporting each completed step through a pipe; the parent SIGKILLs it at random moments and checks that
// the store opens with the last reported value (or the next one, completed but not yet reported), and that
// the file at its final name is always one complete version: the last reported one or the one in flight.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <thread>

#include "engine/storage/storage.h"
#include "storage_test_util.h"

namespace {

using engine::Preferences;
using storage_test::Listing;
using storage_test::LogWatch;
using storage_test::TempDir;

struct Report {
    char kind;  // 'S' a set, 'F' a file replacement
    int64_t value;
};

// Versions differ in length, so a torn or mixed file cannot pass for a whole one.
std::string Content(int64_t i) {
    return "v=" + std::to_string(i) + ";" + std::string(static_cast<size_t>(i * 37 % 3000), 'p') +
           ";end=" + std::to_string(i) + "\n";
}

// The version a file holds, or -1 if it is not exactly one whole version.
int64_t VersionOf(const std::string& text) {
    if (text.rfind("v=", 0) != 0) return -1;
    int64_t i = std::strtoll(text.c_str() + 2, nullptr, 10);
    return Content(i) == text ? i : -1;
}

[[noreturn]] void RunWriter(const std::string& prefs, const std::string& file, int out) {
    alarm(20);  // never outlive a parent that failed to kill us
    engine::Log::SetEcho(false);
    auto p = Preferences::Open(prefs);
    int64_t i = p->GetInt("counter", 0);
    for (;;) {
        ++i;
        if (!p->SetInt("counter", i)) _exit(4);
        Report s{'S', i};
        if (write(out, &s, sizeof s) != sizeof s) _exit(5);
        if (!engine::WriteFileAtomic(file, Content(i))) _exit(6);
        Report f{'F', i};
        if (write(out, &f, sizeof f) != sizeof f) _exit(7);
    }
}

TEST(KillTest, KilledWriterLeavesLastCompletedSetAndWholeFiles) {
    TempDir dir;
    const std::string prefs = dir / "prefs.sqlite3";
    const std::string file = dir / "GameData.json";
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> delayUs(0, 20000);

    int64_t storedSet = 0, storedFile = 0;
    int rounds = 0, midLoopKills = 0;
    const auto start = std::chrono::steady_clock::now();
    while (rounds < 30 && std::chrono::steady_clock::now() - start < std::chrono::seconds(4)) {
        ++rounds;
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            close(fds[0]);
            RunWriter(prefs, file, fds[1]);
        }
        close(fds[1]);
        // Most kills land a random time after the writer's first report (inside the loop, whatever the
        // machine's load); every fourth lands a random time after the fork (during open and recovery).
        std::vector<Report> reports;
        if (rounds % 4 != 0) {
            pollfd ready{fds[0], POLLIN, 0};
            Report first;
            if (poll(&ready, 1, 5000) == 1 && read(fds[0], &first, sizeof first) == sizeof first)
                reports.push_back(first);
        }
        std::this_thread::sleep_for(std::chrono::microseconds(delayUs(rng)));
        kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "the writer stopped by itself, status " << status;

        int64_t reportedSet = storedSet, reportedFile = storedFile;
        for (Report r; read(fds[0], &r, sizeof r) == sizeof r;) reports.push_back(r);
        for (const Report& r : reports) (r.kind == 'S' ? reportedSet : reportedFile) = r.value;
        close(fds[0]);
        if (reportedSet > storedSet) ++midLoopKills;

        LogWatch log;
        {
            auto p = Preferences::Open(prefs);
            int64_t v = p->GetInt("counter", 0);
            ASSERT_TRUE(v == reportedSet || v == reportedSet + 1)
                << "round " << rounds << ": store holds " << v << ", last reported set " << reportedSet;
            storedSet = v;
        }
        EXPECT_TRUE(log.Warnings().empty()) << log.Warnings().front();

        std::optional<std::string> text = engine::ReadFile(file);
        if (text) {
            int64_t k = VersionOf(*text);
            ASSERT_NE(k, -1) << "round " << rounds << ": the file is not a whole version (" << text->size()
                             << " bytes)";
            // The writer replaces the file with version i right after reporting set i, so the only version
            // that can be in flight is the last reported set.
            ASSERT_TRUE(k == reportedFile || k == reportedSet)
                << "round " << rounds << ": file holds " << k << ", last reported file " << reportedFile
                << ", last reported set " << reportedSet;
            storedFile = k;
        } else {
            ASSERT_EQ(reportedFile, 0) << "the file vanished after it had been written";
        }
    }
    EXPECT_GT(midLoopKills, rounds / 2) << "too few kills landed inside the write loop to mean anything";
    for (const auto& name : Listing(dir.path()))
        EXPECT_EQ(name.find(".damaged-"), std::string::npos) << "a sound store was moved aside: " << name;

    engine::RemoveStaleTempFiles(dir.path());
    for (const auto& name : Listing(dir.path()))
        EXPECT_EQ(name.find(".tmp-"), std::string::npos) << "left behind by a killed writer: " << name;
}

}  // namespace
