// Atomic file replacement and ReadFile: contents exact, nothing left beside the target, failures reported
// with the target untouched, and stale temporaries of killed writers cleaned up.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <thread>

#include "engine/storage/storage.h"
#include "storage_test_util.h"

namespace {

using engine::ReadFile;
using engine::WriteFileAtomic;
using storage_test::Listing;
using storage_test::LogWatch;
using storage_test::TempDir;

TEST(AtomicFile, WritesReplacesAndReadsBackExactly) {
    TempDir dir;
    const std::string path = dir / "GameData.json";
    const std::string contents[] = {"{\"level\":1}", std::string(100000, 'z'), "",
                                    std::string("bin\0ary\xff", 8), "short"};
    for (const std::string& c : contents) {
        ASSERT_TRUE(WriteFileAtomic(path, c));
        EXPECT_EQ(ReadFile(path), c);
        EXPECT_EQ(Listing(dir.path()), std::vector<std::string>{"GameData.json"})
            << "a temporary file was left";
    }
}

TEST(AtomicFile, RelativePathWorks) {
    TempDir dir;
    std::string cwd = std::filesystem::current_path().string();
    std::filesystem::current_path(dir.path());
    bool ok = WriteFileAtomic("plain.txt", "here");
    std::filesystem::current_path(cwd);
    ASSERT_TRUE(ok);
    EXPECT_EQ(ReadFile(dir / "plain.txt"), "here");
}

TEST(AtomicFile, FailuresAreReportedAndLeaveTheTargetAlone) {
    TempDir dir;
    ASSERT_EQ(mkdir((dir / "adir").c_str(), 0755), 0);
    ASSERT_TRUE(WriteFileAtomic(dir / "adir/inside", "kept"));
    struct Case {
        const char* name;
        std::string path;
    } const cases[] = {
        {"missing folder", dir / "nope/GameData.json"},
        {"target is a folder", dir / "adir"},
        {"no file name", dir.path() + "/"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LogWatch log;
        std::string error;
        EXPECT_FALSE(WriteFileAtomic(c.path, "data", &error));
        EXPECT_FALSE(error.empty());
        EXPECT_EQ(log.Warnings().size(), 1u);
    }
    EXPECT_EQ(ReadFile(dir / "adir/inside"), "kept");
    EXPECT_EQ(Listing(dir.path()), std::vector<std::string>{"adir"});
}

TEST(AtomicFile, ReadFileMissingIsQuietUnreadableWarns) {
    TempDir dir;
    LogWatch log;
    EXPECT_EQ(ReadFile(dir / "missing"), std::nullopt);
    EXPECT_TRUE(log.Warnings().empty());
    EXPECT_EQ(ReadFile(dir.path()), std::nullopt);  // a folder
    EXPECT_EQ(log.Warnings().size(), 1u);
}

// Readers never see a partial file while another thread keeps replacing it.
TEST(AtomicFile, ConcurrentReaderOnlySeesWholeVersions) {
    TempDir dir;
    const std::string path = dir / "picture.png";
    auto version = [](int i) { return std::string(4096 + (i % 7) * 1000, static_cast<char>('a' + i % 26)); };
    ASSERT_TRUE(WriteFileAtomic(path, version(0)));
    std::atomic<bool> done{false};
    std::thread writer([&] {
        for (int i = 1; i < 400; ++i) WriteFileAtomic(path, version(i));
        done = true;
    });
    int reads = 0;
    std::string fault;
    while (!done && fault.empty()) {
        std::optional<std::string> got = ReadFile(path);
        if (!got)
            fault = "the final name was missing for a moment";
        else if (got->size() < 4096 || (got->size() - 4096) % 1000 != 0 ||
                 got->find_first_not_of((*got)[0]) != std::string::npos)
            fault = "torn read of " + std::to_string(got->size()) + " bytes";
        ++reads;
    }
    writer.join();
    EXPECT_EQ(fault, "");
    EXPECT_GT(reads, 0);
}

TEST(AtomicFile, StaleTemporariesOfDeadWritersAreRemoved) {
    TempDir dir;
    pid_t dead = fork();
    if (dead == 0) _exit(0);
    waitpid(dead, nullptr, 0);
    const std::string mine =
        "."
        "GameData.json.tmp-" +
        std::to_string(getpid()) + "-3";
    const std::string stale = ".GameData.json.tmp-" + std::to_string(dead) + "-0";
    const std::string staleOdd = ".a.tmp-b.tmp-" + std::to_string(dead) + "-12";
    const std::string notOurs[] = {".GameData.json.tmp-x-1",
                                   "GameData.json.tmp-" + std::to_string(dead) + "-0",
                                   ".GameData.json.tmp-" + std::to_string(dead) + "-", "GameData.json"};
    for (const std::string& n : {mine, stale, staleOdd}) ASSERT_TRUE(WriteFileAtomic(dir / n, "x"));
    for (const std::string& n : notOurs) ASSERT_TRUE(WriteFileAtomic(dir / n, "x"));
    engine::RemoveStaleTempFiles(dir.path());
    auto names = Listing(dir.path());
    EXPECT_EQ(std::count(names.begin(), names.end(), stale), 0);
    EXPECT_EQ(std::count(names.begin(), names.end(), staleOdd), 0);
    EXPECT_EQ(std::count(names.begin(), names.end(), mine), 1) << "a live writer's file was removed";
    for (const std::string& n : notOurs) EXPECT_EQ(std::count(names.begin(), names.end(), n), 1) << n;
}

}  // namespace

namespace {

// Whatever lies under a name of the data root, a reader opens regular files within its limit only: it never
// blocks (a FIFO with no writer), never reads an endless device, and never allocates what a huge sparse
// file claims. Each refusal names the file.
TEST(BoundedRead, OnlyRegularFilesWithinTheLimitAreRead) {
    TempDir dir;
    ASSERT_TRUE(WriteFileAtomic(dir / "small", "12345"));
    ASSERT_TRUE(WriteFileAtomic(dir / "exact", std::string(100, 'e')));
    ASSERT_TRUE(WriteFileAtomic(dir / "over", std::string(101, 'o')));
    ASSERT_EQ(mkfifo((dir / "fifo").c_str(), 0644), 0);
    ASSERT_EQ(symlink("/dev/zero", (dir / "zero").c_str()), 0);
    ASSERT_EQ(symlink((dir / "small").c_str(), (dir / "link").c_str()), 0);
    ASSERT_EQ(mkdir((dir / "folder").c_str(), 0755), 0);
    {
        std::ofstream sparse(dir / "sparse");
    }
    ASSERT_EQ(truncate((dir / "sparse").c_str(), off_t(3) << 30), 0) << "a 3 GB sparse file";
    using engine::ReadStatus;
    struct Case {
        const char* name;
        ReadStatus status;
        size_t size;
    } const cases[] = {
        {"small", ReadStatus::Ok, 5},          {"exact", ReadStatus::Ok, 100},
        {"link", ReadStatus::Ok, 5},           {"over", ReadStatus::TooLarge, 0},
        {"sparse", ReadStatus::TooLarge, 0},   {"fifo", ReadStatus::NotRegular, 0},
        {"zero", ReadStatus::NotRegular, 0},   {"folder", ReadStatus::NotRegular, 0},
        {"missing", ReadStatus::Missing, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const engine::FileRead r = engine::ReadRegularFile(dir / c.name, 100);
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.data.size(), c.size);
        if (c.status != ReadStatus::Ok && c.status != ReadStatus::Missing) {
            EXPECT_NE(r.error.find(dir / c.name), std::string::npos) << r.error;
        }
        // The logging form warns for everything but a missing file, and gives nothing.
        LogWatch log;
        const std::optional<std::string> text = ReadFile(dir / c.name, 100);
        EXPECT_EQ(text.has_value(), c.status == ReadStatus::Ok);
        EXPECT_EQ(log.Warnings().size(), c.status == ReadStatus::Ok || c.status == ReadStatus::Missing ? 0u : 1u);
    }
}

// A caller that rate-limits its own warnings (a save per frame on a full disk) asks for quiet failures.
TEST(AtomicFile, QuietFailuresLogNothingButStillSayWhy) {
    TempDir dir;
    LogWatch log;
    std::string error;
    EXPECT_FALSE(WriteFileAtomic(dir / "nope/file", "x", &error, engine::FileReport::Quiet));
    EXPECT_NE(error.find("nope/file"), std::string::npos);
    EXPECT_TRUE(log.Warnings().empty());
}

// One temporary name pattern for every writer: what WriteFileAtomic makes is what the clean-up recognises.
TEST(AtomicFile, TemporaryNamesAreRecognisedAndTargetsAreNot) {
    EXPECT_TRUE(engine::IsTempFileName(".GameData.json.tmp-123-0"));
    EXPECT_TRUE(engine::IsTempFileName(".files\xE7\x9C\xBC\xE5\xBD\xB1.tmp-9-17"));
    for (const char* name : {"GameData.json", "ScreenShot.png.tmp-12345", "x.pcm.tmp12-34", ".tmp-1-2x", ""})
        EXPECT_FALSE(engine::IsTempFileName(name)) << name;
}

}  // namespace

// The browser front-end copies the data root to lasting storage whenever this count moves: every file
// written and every set stored must move it, and a failed write must not.
TEST(AtomicFile, EveryCompletedWriteAndStoredSetIsCounted) {
    TempDir dir;
    const uint64_t before = engine::StorageWriteCount();
    ASSERT_TRUE(WriteFileAtomic(dir / "a.txt", "one"));
    ASSERT_TRUE(WriteFileAtomic(dir / "a.txt", "two"));  // a replacement as well as a first write
    EXPECT_EQ(engine::StorageWriteCount(), before + 2);
    LogWatch log;
    EXPECT_FALSE(WriteFileAtomic(dir / "missing/b.txt", "x"));
    EXPECT_EQ(engine::StorageWriteCount(), before + 2);
    auto prefs = engine::Preferences::Open(dir / "prefs.sqlite3");
    const uint64_t opened = engine::StorageWriteCount();
    ASSERT_TRUE(prefs->SetInt("coins", 125));
    EXPECT_EQ(engine::StorageWriteCount(), opened + 1);
}
