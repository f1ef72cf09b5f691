// Every writer of the data root leaves nothing behind a kill: the save file, a picture, an art cache file
// and a sound cache file are each written by a child that dies in the middle of the write (a file-size
// limit turns the write into SIGXFSZ, a kill at exactly that moment), and the next start (DataPaths::Ensure)
// must leave no stray temporary anywhere in the data root.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <random>

#include "engine/audio/library.h"
#include "engine/core/runtime.h"
#include "engine/render/art.h"
#include "engine/render/png.h"
#include "engine/storage/storage.h"
#include "storage_test_util.h"

namespace {

namespace fs = std::filesystem;
using storage_test::TempDir;

// Every regular file under `root`, relative to it.
std::vector<std::string> FilesUnder(const std::string& root) {
    std::vector<std::string> out;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(root, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec))
        if (it->is_regular_file(ec)) out.push_back(fs::relative(it->path(), root).string());
    std::sort(out.begin(), out.end());
    return out;
}

// Runs `write` in a child whose files may not grow past 512 bytes: the first write past it kills the child.
int DieWhileWriting(const std::function<void()>& write) {
    pid_t pid = fork();
    if (pid == 0) {
        rlimit none{0, 0};
        setrlimit(RLIMIT_CORE, &none);
        rlimit small{512, 512};
        setrlimit(RLIMIT_FSIZE, &small);
        write();
        _exit(0);  // the write did not reach the limit: the test says so below
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return status;
}

engine::Image Noise(int w, int h) {
    engine::Image img(w, h, 4);
    std::mt19937 rng(7);
    for (auto& b : img.pixels) b = uint8_t(rng());
    return img;
}

struct Case {
    const char* kind;
    std::function<void(const engine::DataPaths&)> write;
};

TEST(WritersKill, NoWriterLeavesAStrayFileBehindAKill) {
    const Case cases[] = {
        {"save file",
         [](const engine::DataPaths& p) {
             engine::WriteFileAtomic(p.persistent + "/GameData.json", std::string(100000, 'x'));
         }},
        {"picture",
         [](const engine::DataPaths& p) {
             engine::WritePngFile(p.persistent + "\xE7\x9C\xBC\xE5\xBD\xB1", Noise(256, 256));
         }},
        {"level snapshot",
         [](const engine::DataPaths& p) { engine::WritePngFile(p.persistent + "/ScreenShot.png", Noise(192, 108)); }},
        {"art cache",
         [](const engine::DataPaths& p) {
             engine::Runtime rt;
             auto& cache = rt.Get<engine::ArtCache>();
             cache.Configure({p.root + "/art", p.cache, 1});
             cache.Prepare("kill", 1);
         }},
        {"sound cache",
         [](const engine::DataPaths& p) {
             engine::audio::Pcm pcm;
             pcm.samples.assign(44100 * 2, 1234);
             engine::audio::WriteCachedPcm(engine::audio::CachePath(p.cache, 42), 42, pcm);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        TempDir dir;
        const engine::DataPaths paths = engine::DataPaths::FromRoot(dir.path());
        std::string error;
        ASSERT_TRUE(paths.Ensure(&error)) << error;
        fs::create_directories(dir.path() + "/art/kill");  // the art cache case's source
        std::ofstream(dir.path() + "/art/kill/big.svg")
            << R"(<svg xmlns="http://www.w3.org/2000/svg" width="300" height="300">)"
               R"(<circle cx="150" cy="150" r="140" fill="#ff8800"/><circle cx="90" cy="80" r="30" fill="#2060ff"/></svg>)";
        const int status = DieWhileWriting([&] { c.write(paths); });
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ)
            << "the writer was not stopped mid-write (status " << status << ")";
        fs::remove_all(dir.path() + "/art");  // the art sources are not the writer's output
        ASSERT_FALSE(FilesUnder(dir.path()).empty()) << "the kill left no partial file: nothing was tested";

        ASSERT_TRUE(paths.Ensure(&error)) << error;  // the next start
        EXPECT_EQ(FilesUnder(dir.path()), std::vector<std::string>{}) << "a stray file survived the start-up";
    }
}

}  // namespace
