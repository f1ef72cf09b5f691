// Small fixtures shared by the storage tests: a scratch folder, reading the log back, and running a
// scenario in a child process (to drop root's privileges, or to set resource limits, without touching the
// test runner itself).
#pragma once

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "tests/support/temp_dir.h"

namespace storage_test {

namespace fs = std::filesystem;

// A fresh folder the store's tests (and their unprivileged children) can write in.
struct TempDir : gt_test::TempDir {
    TempDir() : gt_test::TempDir("gt-storage", true) {}
};

// Names in `dir`, sorted.
inline std::vector<std::string> Listing(const std::string& dir) {
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(dir, ec)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Warnings logged since construction, tagged [storage].
class LogWatch {
  public:
    LogWatch() : start_(engine::Log::Count()) { engine::Log::SetEcho(false); }
    ~LogWatch() { engine::Log::SetEcho(true); }
    std::vector<std::string> Warnings() const {
        std::vector<std::string> out;
        for (const auto& line : engine::Log::Lines(start_))
            if (line.level == engine::LogLevel::Warning && line.text.rfind("[storage] ", 0) == 0)
                out.push_back(line.text);
        return out;
    }
    bool Warned(const std::string& part) const {
        for (const auto& w : Warnings())
            if (w.find(part) != std::string::npos) return true;
        return false;
    }

  private:
    size_t start_;
};

// Runs `scenario` in a forked child; its returned text ("" for success) comes back through a pipe.
// With `unprivileged`, a root child first becomes "nobody", so file permissions bind it as they bind players.
inline std::string RunInChild(const std::function<std::string()>& scenario, bool unprivileged) {
    int fds[2];
    if (pipe(fds) != 0) return "pipe failed";
    pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        std::string result;
        if (unprivileged && geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0))
            result = "cannot drop privileges";
        else
            result = scenario();
        if (result.empty()) result = "ok";
        ssize_t ignored = write(fds[1], result.data(), result.size());
        (void)ignored;
        _exit(0);
    }
    close(fds[1]);
    std::string result;
    char buf[512];
    for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;) result.append(buf, static_cast<size_t>(n));
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status)) return "child died with status " + std::to_string(status) + " after: " + result;
    return result == "ok" ? "" : result;
}

}  // namespace storage_test
