// The save record on damaged ground: a store that lost its record, copies that drifted apart, a record
// too big for the loader, writes that fail, and files that are not files. In every case the player's
// last save is kept, and what a save reached is reported.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>

#include "engine/storage/storage.h"
#include "game/state/game_data_manager.h"
#include "game/state/save_json.h"
#include "game/state/save_text.h"
#include "state_test_util.h"

namespace {

namespace fs = std::filesystem;
using game::GameData;
using game::GameDataManager;
using Origin = GameDataManager::Origin;
using state_test::Game;
using state_test::LogWatch;

// The marker keeps a missing file apart from an empty one. It is not JSON, so DiamondIn turns it
// into -1 and a comparison fails with a readable value.
std::string ReadOrNone(const std::string& path) { return engine::ReadFile(path).value_or("<none>"); }

// A repaired text still counts as readable here; only Unreadable gives -1, a value that none of
// these tests stores.
int DiamondIn(const std::string& text) {
    const game::SaveTextRead r = game::ReadSaveText(text);
    return r.status == game::SaveTextRead::Status::Unreadable ? -1 : r.data.diamond;
}

// Collects the set-aside copies whose names start with "GameData.<kind>-". Directory order is
// unspecified, so the tests check that there is exactly one before they look at [0].
std::vector<std::string> Kept(const Game& g, const std::string& kind) {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(g.paths().persistent))
        if (e.path().filename().string().rfind("GameData." + kind + "-", 0) == 0) out.push_back(e.path().string());
    return out;
}

// SQLite keeps its write-ahead log and shared-memory index beside the database, and a leftover log
// belongs to the removed file. remove_all accepts a missing path and also clears a folder.
void RemoveStore(const std::string& path) {
    for (const char* suffix : {"", "-wal", "-shm"}) fs::remove_all(path + suffix);
}

// ---- a store that lost its record --------------------------------------------------------------------

struct StoreDamage {
    const char* name;
    // Called with the path of the store while the game is stopped, so no open connection sees the
    // file change under it.
    std::function<void(const std::string& prefs)> apply;
};

// Not every entry has to lose the record: the garbage WAL leaves the main database file as it was.
// That is why the test accepts more than one origin and looks for the restore warning only after
// Origin::FromFile.
const StoreDamage kStoreDamage[] = {
    {"zero bytes", [](const std::string& p) { RemoveStore(p); std::ofstream{p}; }},
    {"random bytes",
     [](const std::string& p) {
         RemoveStore(p);
         std::string junk(20000, '\0');
         // The bytes come from a fixed formula, so each run sees the same junk. Position 0 gives
         // byte 0, so the file cannot start with SQLite's header string.
         for (size_t i = 0; i < junk.size(); ++i) junk[i] = char((i * 2654435761u) >> 11);
         std::ofstream(p, std::ios::binary) << junk;
     }},
    {"cut short", [](const std::string& p) { fs::resize_file(p, fs::file_size(p) / 2 + 100); }},
    {"another program's database",
     [](const std::string& p) {
         RemoveStore(p);
         sqlite3* db = nullptr;
         ASSERT_EQ(sqlite3_open(p.c_str(), &db), SQLITE_OK);
         // This is a well-formed SQLite file that merely lacks the store's own contents, so a
         // check of the file format alone would not notice the difference.
         sqlite3_exec(db, "CREATE TABLE notes(id INTEGER, body TEXT)", nullptr, nullptr, nullptr);
         sqlite3_close(db);
     }},
    {"a folder", [](const std::string& p) { RemoveStore(p); fs::create_directory(p); }},
    {"a FIFO", [](const std::string& p) { RemoveStore(p); ASSERT_EQ(mkfifo(p.c_str(), 0644), 0); }},
    {"garbage WAL", [](const std::string& p) { std::ofstream(p + "-wal", std::ios::binary) << std::string(5000, 'w'); }},
    {"emptied (data deleted)",
     [](const std::string& p) {
         // Deleting through Preferences leaves a healthy store in which only the record's row is
         // gone.
         auto prefs = engine::Preferences::Open(p);
         prefs->Delete("data");
     }},
};

TEST(SaveFaults, AStoreWithoutItsRecordTakesItFromTheFileAndNeverOverwritesIt) {
    for (const StoreDamage& d : kStoreDamage) {
        SCOPED_TRACE(d.name);
        Game g;
        // Enough other rows that the store spans several pages, so cutting it short really damages it.
        for (int i = 0; i < 60; ++i) g.prefs().SetString("filler" + std::to_string(i), std::string(200, 'f'));
        // 777 differs from the default of 100, so a record that was silently started fresh cannot
        // pass the checks below.
        GameDataManager::Instance().gameData.diamond = 777;
        // ok() means that both copies were written. The test depends on it, since the file copy is
        // the one that has to survive the damage to the store.
        ASSERT_TRUE(GameDataManager::Instance().SaveGameData().ok());
        g.Stop();  // quit: a clean close folds the WAL in
        d.apply(g.paths().prefs);
        // The watch has to exist before Start(), because the restore warning is logged while the
        // game loads.
        LogWatch log;
        g.Start();
        auto& m = GameDataManager::Instance();
        EXPECT_EQ(m.gameData.diamond, 777);
        EXPECT_NE(m.origin(), Origin::FreshAfterDamage);
        // The first save afterwards (the music toggled) keeps the coins in the file.
        m.gameData.BGM = false;
        m.SaveGameData();
        EXPECT_EQ(DiamondIn(ReadOrNone(g.recordFile())), 777);
        if (m.origin() == Origin::FromFile) {
            EXPECT_FALSE(log.Warnings("restored the record from").empty()) << "the warning names what happened";
        }
        // A second start checks that the recovered record was really stored again and did not just
        // live in memory for one session.
        g.Restart();
        EXPECT_EQ(GameDataManager::Instance().gameData.diamond, 777) << "the next start still has it";
    }
}

TEST(SaveFaults, AFreshInstallWithNeitherCopyStartsFreshQuietly) {
    Game g;
    LogWatch log;
    EXPECT_EQ(GameDataManager::Instance().origin(), Origin::Fresh);
    // Having no copy at all is the normal first start, so it must be told apart from
    // FreshAfterDamage and log nothing.
    EXPECT_TRUE(log.Warnings("[state]").empty());
    EXPECT_FALSE(fs::exists(g.recordFile())) << "nothing is stored before the first save";
}

// ---- copies that drifted apart -------------------------------------------------------------------------

TEST(SaveFaults, AFileLeftBehindByAKillIsBroughtUpToDate) {
    Game g;
    auto& m = GameDataManager::Instance();
    m.gameData.diamond = 10;
    m.SaveGameData();
    // The next save reached the store and was killed before the file was replaced.
    GameData newer = m.gameData;
    newer.diamond = 20;
    // Writing straight to the preferences bypasses SaveGameData, so the store now says 20 while
    // the file still says 10.
    ASSERT_TRUE(g.prefs().SetString("data", game::WriteSaveText(newer)));
    g.Restart();
    EXPECT_EQ(GameDataManager::Instance().gameData.diamond, 20);
    EXPECT_EQ(DiamondIn(ReadOrNone(g.recordFile())), 20) << "the lagging file is healed at start-up";
    // Before the lagging file is replaced, its old content is set aside under the kind "older", so
    // healing discards neither version.
    ASSERT_EQ(Kept(g, "older").size(), 1u);
    EXPECT_EQ(DiamondIn(ReadOrNone(Kept(g, "older")[0])), 10);
    // Later the store is lost: the healed file still holds the last save.
    g.Stop();
    // With the store gone, 20 can only come from the healed file; without the heal this start
    // would bring back 10.
    RemoveStore(g.paths().prefs);
    g.Start();
    EXPECT_EQ(GameDataManager::Instance().gameData.diamond, 20);
}

// Runs `body` in a child that cannot write the store (read-only to it), as a read-only mount would be.
std::string InChildWithReadOnlyStore(const Game& g, const std::function<std::string()>& body) {
    // The modes are set before the fork, while this process still owns the paths. The root loses
    // its write bit too, because SQLite also creates side files next to a database. The persistent
    // folder is opened to everyone, so that a child under another user can still replace the
    // record file.
    chmod(g.paths().root.c_str(), 0555);
    chmod(g.paths().prefs.c_str(), 0444);
    chmod(g.paths().persistent.c_str(), 0777);
    int fds[2];
    if (pipe(fds) != 0) return "pipe";
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        std::string r;
        // Root ignores permission bits, so a child started as root has to become an ordinary user
        // first or the store would stay writable. The group goes first: after setuid the process
        // may no longer change it.
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) r = "cannot drop privileges";
        if (r.empty()) r = body();
        if (r.empty()) r = "ok";
        if (write(fds[1], r.data(), r.size()) < 0) _exit(3);
        // _exit leaves without running the exit handlers and static destructors copied from the
        // parent, so the child cannot finish the parent's test run a second time.
        _exit(0);
    }
    // The parent has to close its own writing end, otherwise read() would never report the end of
    // the pipe and the loop below would hang.
    close(fds[1]);
    std::string r;
    char buf[256];
    // A message longer than the buffer arrives in pieces; the loop goes on until read() returns 0
    // at the end or a negative value on an error.
    for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;) r.append(buf, size_t(n));
    close(fds[0]);
    // The modes are put back only after the child has ended, so it cannot find the store writable
    // halfway through its save.
    waitpid(pid, nullptr, 0);
    chmod(g.paths().root.c_str(), 0755);
    chmod(g.paths().prefs.c_str(), 0644);
    return r == "ok" ? "" : r;
}

TEST(SaveFaults, SavesThatOnlyReachedTheFileWinOverTheOlderStore) {
    Game g;
    GameDataManager::Instance().gameData.diamond = 100;
    GameDataManager::Instance().SaveGameData();
    g.Stop();
    // The child builds its own runtime on the same paths. Nothing it changes in memory reaches the
    // parent, only the files do, and a failed EXPECT would be lost with it, so problems are
    // returned as text.
    const std::string child = InChildWithReadOnlyStore(g, [&]() -> std::string {
        engine::Log::SetEcho(false);
        auto prefs = engine::Preferences::Open(g.paths().prefs);
        engine::Runtime rt;
        game::Process::Install(rt, {prefs.get(), g.paths(), "", nullptr, nullptr});
        auto& m = GameDataManager::Instance();
        if (m.gameData.diamond != 100) return "the child did not load the record";
        m.gameData.diamond = 5000;
        const game::SaveResult r = m.SaveGameData();
        if (r.store || !r.file) return "expected a save that reached only the file";
        return "";
    });
    ASSERT_EQ(child, "");
    // At this point the two copies disagree: the file holds 5000 and the store still holds 100.
    // The following start must choose the file.
    ASSERT_EQ(DiamondIn(ReadOrNone(g.recordFile())), 5000);
    LogWatch log;
    g.Start();  // the store is writable again
    EXPECT_EQ(GameDataManager::Instance().gameData.diamond, 5000);
    EXPECT_EQ(GameDataManager::Instance().origin(), Origin::FromFile);
    EXPECT_EQ(DiamondIn(g.prefs().GetString("data")), 5000) << "the lagging store is healed";
    EXPECT_EQ(DiamondIn(ReadOrNone(g.recordFile())), 5000) << "the newer file is not overwritten";
    ASSERT_EQ(Kept(g, "older").size(), 1u);
    EXPECT_EQ(DiamondIn(ReadOrNone(Kept(g, "older")[0])), 100);
    log = LogWatch();
    g.Restart();
    EXPECT_EQ(GameDataManager::Instance().origin(), Origin::Stored) << "healed: the copies agree again";
    EXPECT_EQ(GameDataManager::Instance().gameData.diamond, 5000);
}

// ---- one limit for the writer and the reader -----------------------------------------------------------

TEST(SaveFaults, TheWriterRefusesWhatTheReaderWouldRefuse) {
    // The cases are built from the reader's own limit, so they stay at the edge if maxBytes is
    // changed.
    const size_t limit = game::SaveJsonLimits{}.maxBytes;
    struct Case {
        const char* name;
        std::function<void(GameData&)> grow;
        bool saved;
    } const cases[] = {
        {"just under the size limit",
         [&](GameData& d) {
             // The size is taken while the six default names are still in the list, 161 characters
             // with quotes and commas. The new entry replaces them and adds two quotes, so the
             // text ends at limit - 100 - 161 + 2, which is 259 below the limit.
             d.unlockList = {std::string(limit - game::WriteSaveText(d).size() - 100, 'a')};
         },
         true},
        {"over the size limit", [&](GameData& d) { d.unlockList = {std::string(limit, 'a')}; }, false},
        {"two big lists over it",
         [&](GameData& d) {
             // Each entry fits on its own; only the sum with the rest of the record goes over, so
             // a check per entry would miss it.
             d.unlockList = {std::string(limit / 2, 'a'), std::string(limit / 2, 'b')};
         },
         false},
        {"small but too many values", [](GameData& d) { d.unlockList.assign(250'000, ""); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Game g;
        auto& m = GameDataManager::Instance();
        m.gameData.diamond = 5000;
        ASSERT_TRUE(m.SaveGameData().ok());
        // Taken after a save that reached both copies, so this one text serves as the expected
        // content of the store and of the file.
        const std::string before = g.prefs().GetString("data");
        c.grow(m.gameData);
        LogWatch log;
        const game::SaveResult r = m.SaveGameData();
        EXPECT_EQ(r.ok(), c.saved);
        // `refused` means that the record itself was turned down before writing, as opposed to a
        // write that was tried and failed.
        EXPECT_EQ(r.refused, !c.saved);
        if (c.saved) {
            // Reading the text back as Clean shows that what the writer lets through just under
            // the limit is also accepted by the reader.
            EXPECT_EQ(game::ReadSaveText(g.prefs().GetString("data")).status, game::SaveTextRead::Status::Clean);
        } else {
            EXPECT_FALSE(log.Warnings("not saving the record").empty());
            EXPECT_EQ(g.prefs().GetString("data"), before) << "the last good record is kept";
            EXPECT_EQ(ReadOrNone(g.recordFile()), before);
        }
        // The oversized record still sits in memory here; the restart drops it and shows what
        // would really be loaded.
        g.Restart();
        EXPECT_EQ(GameDataManager::Instance().gameData.diamond, 5000) << "the next start has the coins";
        EXPECT_EQ(GameDataManager::Instance().origin(), Origin::Stored);
    }
}

// ---- what a save reached, and how often a failing one says so --------------------------------------------

TEST(SaveFaults, TheResultSaysWhichCopiesTheSaveReached) {
    struct Case {
        const char* name;
        std::function<void(Game&)> breakIt;
        bool store, file;
    } const cases[] = {
        {"healthy", [](Game&) {}, true, true},
        {"GameData.json is a folder", [](Game& g) { fs::create_directories(g.recordFile() + "/x"); }, true, false},
        {"the store is a folder (kept in memory only)",
         [](Game& g) {
             // The store is closed before its files are swapped for a folder and opened again
             // afterwards, so the game meets the folder at start-up.
             g.Stop();
             RemoveStore(g.paths().prefs);
             fs::create_directory(g.paths().prefs);
             g.Start();
         },
         false, true},
        {"both",
         [](Game& g) {
             g.Stop();
             RemoveStore(g.paths().prefs);
             fs::create_directory(g.paths().prefs);
             g.Start();
             fs::create_directories(g.recordFile() + "/x");
         },
         false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Game g;
        c.breakIt(g);
        auto& m = GameDataManager::Instance();
        // The test compares the difference, so failures counted during start-up do not matter. A
        // save that misses both copies still counts as one.
        const int failedBefore = m.failedSaves();
        const game::SaveResult r = m.SaveGameData();
        EXPECT_EQ(r.store, c.store);
        EXPECT_EQ(r.file, c.file);
        EXPECT_EQ(r.ok(), c.store && c.file);
        EXPECT_EQ(r.problem.empty(), r.ok());
        EXPECT_EQ(m.lastSave().file, c.file);
        EXPECT_EQ(m.failedSaves() - failedBefore, r.ok() ? 0 : 1);
    }
}

TEST(SaveFaults, AFailingFileWarnsOnTheFirstAndEveryHundredthSave) {
    Game g;
    fs::create_directories(g.recordFile() + "/x");  // GameData.json is a folder: every file write fails
    auto& m = GameDataManager::Instance();
    LogWatch log;
    for (int i = 0; i < 1000; ++i) {
        // A new value each time makes the later checks for 999 prove that the very last save
        // arrived.
        m.gameData.diamond = i;
        m.SaveGameData();
    }
    EXPECT_EQ(log.Warnings("[state] could not write").size(), 10u) << "saves 1, 100, 200 ... 900";
    EXPECT_TRUE(log.Warnings("[storage]").empty()) << "the file writer itself stays quiet";
    // A failing file must not hold back the store: the two writes succeed or fail separately.
    EXPECT_EQ(DiamondIn(g.prefs().GetString("data")), 999) << "the store copy is current";
    // Once the obstacle is gone, the next ordinary save writes the file again, without a restart.
    fs::remove_all(g.recordFile());
    m.SaveGameData();
    EXPECT_EQ(DiamondIn(ReadOrNone(g.recordFile())), 999);
}

// ---- files that are not files --------------------------------------------------------------------------

TEST(SaveFaults, ARecordFileThatIsNotAFileNeitherHangsNorAborts) {
    // A plain read of the whole file would go wrong on these: opening a FIFO waits for a writer,
    // /dev/zero never ends, and the sparse file delivers 3 GB of zeros though it takes almost no
    // disk space.
    struct Case {
        const char* name;
        std::function<void(const std::string&)> make;
        bool replaceable;  // a save can put a regular file there again
    } const cases[] = {
        {"FIFO", [](const std::string& p) { ASSERT_EQ(mkfifo(p.c_str(), 0644), 0); }, true},
        {"link to /dev/zero", [](const std::string& p) { fs::create_symlink("/dev/zero", p); }, true},
        {"3 GB sparse file",
         [](const std::string& p) {
             std::ofstream{p};
             fs::resize_file(p, uintmax_t(3) << 30);
         },
         true},
        {"folder", [](const std::string& p) { fs::create_directories(p + "/x"); }, false},
    };
    for (const Case& c : cases) {
        for (const bool withStore : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (withStore ? ", store good" : ", store empty"));
            Game g;
            if (withStore) {
                GameDataManager::Instance().gameData.diamond = 321;
                GameDataManager::Instance().SaveGameData();
            }
            // remove() is no error when the file is missing, which is the case in the round
            // without a save. It clears the path so that the next step can create its own entry
            // there.
            fs::remove(g.recordFile());
            c.make(g.recordFile());
            g.Restart();
            LogWatch log;
            // With a good store the saved 321 must come through; without one nothing can be
            // recovered and the default of 100 applies.
            EXPECT_EQ(GameDataManager::Instance().gameData.diamond, withStore ? 321 : 100);
            if (c.replaceable) {
                // symlink_status looks at the entry itself, so a link left in place would fail
                // here. The check also covers the round with an empty store, where an untouched
                // fresh install would have written no file yet.
                EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(g.recordFile())))
                    << "the start-up heal put the record file back";
            }
        }
    }
}

}  // namespace
