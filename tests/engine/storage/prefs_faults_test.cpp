// Preferences on bad ground: files that are not a store or are damaged are moved aside intact and a fresh
// store starts; read-only folders and a full disk make sets fail (false, warning) while the game goes on.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include "engine/storage/damaged_aside.h"
#include "engine/storage/storage.h"
#include "storage_test_util.h"

namespace {

using engine::Preferences;
using storage_test::Listing;
using storage_test::LogWatch;
using storage_test::RunInChild;
using storage_test::TempDir;

// A file that cannot be read becomes the text "<missing>", so a comparison fails with a readable
// value, and a test can check for absence by expecting that text.
std::string Slurp(const std::string& path) { return engine::ReadFile(path).value_or("<missing>"); }

// A real store with enough rows to span several pages, closed cleanly (no WAL left).
void MakeStore(const std::string& path) {
    auto p = Preferences::Open(path);
    // 200 values of 300 bytes come to about 60,000 bytes, some 15 pages of 4096. The letter cycles
    // with the index, so key27 holds 300 times 'b'.
    for (int i = 0; i < 200; ++i) p->SetString("key" + std::to_string(i), std::string(300, 'a' + i % 26));
}

// Patches bytes in place without changing the file's length. The ASSERT macros leave only the
// function they stand in and need it to return void, as do the lambdas below.
void Overwrite(const std::string& path, size_t offset, const std::string& bytes) {
    std::string data = Slurp(path);
    ASSERT_GE(data.size(), offset + bytes.size());
    data.replace(offset, bytes.size(), bytes);
    ASSERT_TRUE(engine::WriteFileAtomic(path, data));
}

// The maker gets a path where nothing exists yet and leaves the bad item there. It is a plain
// function pointer, so the lambdas in the table cannot capture anything.
struct DamageCase {
    const char* name;
    void (*make)(const std::string& path);
};

const DamageCase kDamage[] = {
    {"text file", [](const std::string& p) { ASSERT_TRUE(engine::WriteFileAtomic(p, "{\"level\":1}\n")); }},
    {"random bytes",
     [](const std::string& p) {
         std::string junk(10000, '\0');
         // A multiplicative pattern instead of a random source gives the same bytes on every run:
         // index 0 gives 0x00, index 1 gives 0xBB. With a zero first byte the file cannot pass for
         // an SQLite header.
         for (size_t i = 0; i < junk.size(); ++i) junk[i] = static_cast<char>((i * 2654435761u) >> 13);
         ASSERT_TRUE(engine::WriteFileAtomic(p, junk));
     }},
    {"damaged header",
     [](const std::string& p) {
         MakeStore(p);
         // Changes just the last character of the 15-character signature "SQLite format 3"; the
         // rest of the file stays a sound store.
         Overwrite(p, 0, "SQLite format 2");
     }},
    {"damaged pages",
     [](const std::string& p) {
         MakeStore(p);
         // With 4096-byte pages this fills bytes 4104 to 7103, inside the second page. The file
         // header on page one stays valid, so the damage shows only when later pages are looked
         // at.
         Overwrite(p, 4096 + 8, std::string(3000, '\x5a'));
     }},
    {"truncated",
     [](const std::string& p) {
         MakeStore(p);
         std::string data = Slurp(p);
         // The extra 100 bytes make the cut fall inside a page: 17 pages are 69632 bytes, and the
         // kept 34916 end 2148 bytes into the ninth page.
         ASSERT_TRUE(engine::WriteFileAtomic(p, data.substr(0, data.size() / 2 + 100)));
     }},
    {"another program's database",
     [](const std::string& p) {
         sqlite3* db = nullptr;
         ASSERT_EQ(sqlite3_open(p.c_str(), &db), SQLITE_OK);
         // This is a valid database that even has a table named prefs, but with other columns.
         // Neither the signature nor a page check can tell it apart; the table's layout has to be
         // looked at.
         ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE prefs(name, setting INTEGER)", nullptr, nullptr, nullptr),
                   SQLITE_OK);
         sqlite3_close(db);
     }},
    // Not files at all: SQLite's first read would wait forever on a FIFO and never end on /dev/zero.
    {"a FIFO", [](const std::string& p) { ASSERT_EQ(mkfifo(p.c_str(), 0644), 0); }},
    {"a link to /dev/zero", [](const std::string& p) { ASSERT_EQ(symlink("/dev/zero", p.c_str()), 0); }},
};

TEST(PreferencesFaults, DamagedFileIsMovedAsideAndAFreshStoreStarts) {
    for (const DamageCase& c : kDamage) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const std::string path = dir / "prefs.sqlite3";
        c.make(path);
        // Read before the open, because the open moves the file away from this path.
        const std::string original = Slurp(path);
        LogWatch log;
        {
            auto p = Preferences::Open(path);
            EXPECT_TRUE(log.Warned("moved aside"))
                << (log.Warnings().empty() ? "no warning" : log.Warnings()[0]);
            // The cases built on MakeStore did hold key1, so its absence shows that the new store
            // starts empty and takes over no rows from the damaged one.
            EXPECT_FALSE(p->Has("key1"));
            EXPECT_TRUE(p->SetInt("count", 1));
        }
        // Listed after the store has closed, when SQLite has removed its -wal and -shm files;
        // while it was open they could add to the count of two. The plain name sorts first because
        // it is a prefix of the other.
        auto names = Listing(dir.path());
        ASSERT_EQ(names.size(), 2u);
        EXPECT_EQ(names[0], "prefs.sqlite3");
        EXPECT_EQ(names[1].rfind("prefs.sqlite3.damaged-", 0), 0u) << names[1];
        EXPECT_TRUE(Slurp(dir / names[1]) == original) << "the damaged copy must be kept byte for byte";
        // The fresh store is a real file store: it reopens with its value and no warning.
        LogWatch again;
        auto p = Preferences::Open(path);
        EXPECT_EQ(p->GetInt("count"), 1);
        EXPECT_TRUE(again.Warnings().empty());
    }
}

// The WAL belongs to the damaged file: it goes aside with it, or SQLite would replay it into the new store.
TEST(PreferencesFaults, DamagedFilesWalGoesAsideWithIt) {
    TempDir dir;
    const std::string path = dir / "prefs.sqlite3";
    ASSERT_TRUE(engine::WriteFileAtomic(path, "not a database at all, but long enough to look like one..."));
    ASSERT_TRUE(engine::WriteFileAtomic(path + "-wal", "stale wal"));
    ASSERT_TRUE(engine::WriteFileAtomic(path + "-shm", "stale shm"));
    auto p = Preferences::Open(path);
    EXPECT_TRUE(p->SetInt("ok", 1));
    auto names = Listing(dir.path());
    std::string aside;
    for (auto& n : names)
        if (n.find(".damaged-") != std::string::npos && n.find("-wal") == std::string::npos) aside = n;
    ASSERT_FALSE(aside.empty());
    // SQLite finds a WAL by the database's name plus "-wal", so the two copies must share one
    // aside name to remain a pair.
    EXPECT_EQ(Slurp(dir / (aside + "-wal")), "stale wal");
}

// A FIFO in place of the store's WAL would block the open as surely as one in place of the store.
TEST(PreferencesFaults, AWalThatIsNotAFileTakesTheStoreAsideWithIt) {
    TempDir dir;
    const std::string path = dir / "prefs.sqlite3";
    // The clean close leaves no WAL, so the name is free; mkfifo fails if it is already taken.
    MakeStore(path);
    ASSERT_EQ(mkfifo((path + "-wal").c_str(), 0644), 0);
    LogWatch log;
    auto p = Preferences::Open(path);
    EXPECT_TRUE(log.Warned("not a regular file"));
    EXPECT_TRUE(p->SetInt("ok", 1));
    struct stat st;
    // Passes when nothing is at that name or when a regular file is, since the new store is still
    // open and may have a WAL of its own there.
    ASSERT_EQ(stat((path + "-wal").c_str(), &st) == 0 && !S_ISREG(st.st_mode), false) << "the FIFO is still there";
    size_t aside = 0;
    for (auto& n : Listing(dir.path())) aside += n.find(".damaged-") != std::string::npos;
    EXPECT_EQ(aside, 2u) << "the store and its FIFO are kept aside together";
}

// Calls the move directly with a fixed stamp to force name clashes. The plain name is taken; "-2"
// is free itself, but a WAL already sits beside it and would be paired with the wrong database, so
// the move must go on to "-3".
TEST(PreferencesFaults, AsideNeverReplacesAnEarlierCopy) {
    TempDir dir;
    const std::string path = dir / "prefs.sqlite3";
    const std::string stamp = "20260101-120000";
    ASSERT_TRUE(engine::WriteFileAtomic(path + ".damaged-" + stamp, "first"));
    ASSERT_TRUE(engine::WriteFileAtomic(path + ".damaged-" + stamp + "-2-wal", "a wal of the second"));
    ASSERT_TRUE(engine::WriteFileAtomic(path, "second"));
    std::string aside, error;
    ASSERT_TRUE(engine::storage_detail::MoveDamagedAside(path, stamp, &aside, &error)) << error;
    EXPECT_EQ(aside, path + ".damaged-" + stamp + "-3");
    EXPECT_EQ(Slurp(path + ".damaged-" + stamp), "first");
    EXPECT_EQ(Slurp(aside), "second");
    EXPECT_EQ(Slurp(path), "<missing>");
}

// Runs as "nobody" when the suite runs as root, since root writes through any permission bits.
TEST(PreferencesFaults, ReadOnlyFolderReadsBackAndSetsFail) {
    TempDir dir;
    // The scenario reports by returned text, not by EXPECT: a failure recorded in the forked child
    // would be lost when it exits.
    std::string result = RunInChild(
        [&]() -> std::string {
            const std::string folder = dir / "data";
            const std::string path = folder + "/prefs.sqlite3";
            if (mkdir(folder.c_str(), 0755) != 0) return "mkdir failed";
            {
                // The inner scope closes the store before the permissions change, so the later
                // open has to cope with the read-only folder from the start.
                auto p = Preferences::Open(path);
                if (!p->SetString("data", "{\"diamond\":100}")) return "set on a writable folder failed";
            }
            // Reading and entering stay allowed, but no file can be created in the folder, which
            // rules out a new WAL or a temporary file.
            chmod(folder.c_str(), 0555);
            LogWatch log;
            auto p = Preferences::Open(path);
            if (p->GetString("data") != "{\"diamond\":100}")
                return "stored value not read back: " + p->GetString("data");
            if (p->SetString("data", "{}")) return "a set on a read-only folder reported success";
            if (p->SetInt("count", 2)) return "second set reported success";
            if (!log.Warned("could not save preference 'data'")) return "no warning for the failed set";
            if (p->GetString("data") != "{\"diamond\":100}") return "value changed by a failed set";
            p->Delete("data");  // must not throw or crash
            p->Checkpoint();
            std::string error;
            if (engine::WriteFileAtomic(folder + "/GameData.json", "{}", &error))
                return "file write succeeded";
            if (error.empty()) return "file write failed without a reason";
            // Deleting the folder's contents later needs write permission on the folder itself.
            chmod(folder.c_str(), 0755);
            return "";
        },
        /*unprivileged=*/true);
    EXPECT_EQ(result, "");
}

TEST(PreferencesFaults, ReadOnlyFileReadsBackAndSetsFail) {
    TempDir dir;
    std::string result = RunInChild(
        [&]() -> std::string {
            const std::string path = dir / "prefs.sqlite3";
            {
                auto p = Preferences::Open(path);
                p->SetInt("count", 5);
            }
            // Here the folder stays writable and only the database file is protected, so side
            // files can still be created and the refusal has to come from the file.
            chmod(path.c_str(), 0444);
            LogWatch log;
            auto p = Preferences::Open(path);
            if (p->GetInt("count") != 5) return "stored value not read back";
            if (p->SetInt("count", 6)) return "a set on a read-only file reported success";
            if (log.Warnings().empty()) return "no warning";
            return "";
        },
        true);
    EXPECT_EQ(result, "");
}

// A full disk, made real by a file size limit: the failing set changes nothing and later small sets work.
TEST(PreferencesFaults, FullDiskFailsTheSetAndTheGameGoesOn) {
    TempDir dir;
    // The size limit and the ignored signal apply to a whole process, hence the child. It keeps
    // its user, since the limit binds root too.
    std::string result = RunInChild(
        [&]() -> std::string {
            const std::string path = dir / "prefs.sqlite3";
            LogWatch log;
            auto p = Preferences::Open(path);
            if (!p->SetString("data", "small")) return "first set failed";
            p->Checkpoint();
            // By default SIGXFSZ kills the process; when it is ignored, the write fails with an
            // error the store can report.
            signal(SIGXFSZ, SIG_IGN);
            rlimit limit{256 * 1024, 256 * 1024};
            if (setrlimit(RLIMIT_FSIZE, &limit) != 0) return "setrlimit failed";
            // 2 MiB is eight times the 256 KiB limit on each file.
            if (p->SetString("data", std::string(2 << 20, 'x')))
                return "a 2 MiB set beyond the limit succeeded";
            if (!log.Warned("could not save")) return "no warning for the failed set";
            if (p->GetString("data") != "small") return "the failed set changed the value";
            if (!p->SetInt("count", 3)) return "a small set after the failure failed";
            std::string error;
            const std::string file = dir / "GameData.json";
            if (!engine::WriteFileAtomic(file, "old")) return "small file write failed";
            // The 1 MiB write is four times the limit. It must fail before the final name is
            // touched, and it must remove its own temporary file, which the listing below checks.
            if (engine::WriteFileAtomic(file, std::string(1 << 20, 'y'), &error))
                return "big file write succeeded";
            if (Slurp(file) != "old") return "the failed write touched the file";
            for (const auto& name : Listing(dir.path()))
                if (name.find(".tmp-") != std::string::npos) return "temporary file left: " + name;
            return "";
        },
        false);
    EXPECT_EQ(result, "");
}

}  // namespace
