// GameDataManager and JsonMgr over a real preferences store and data folder: what a save writes, what a
// start reads, and recovery from a damaged store or a failing disk.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>

#include "engine/storage/storage.h"
#include "game/state/game_data_manager.h"
#include "game/state/save_text.h"
#include "state_test_util.h"

namespace {

namespace fs = std::filesystem;
using game::GameData;
using game::GameDataManager;
using Origin = GameDataManager::Origin;
using state_test::Game;
using state_test::LogWatch;

// Takes the player's record through saves, restarts and damage, and checks that the live values,
// the "data" preference and GameData.json agree afterwards. Tests plant text in one or both
// stores, call Restart to play the next app start, and call Instance() before they look at what
// that start did. origin() then tells which source was used: a clean preference comes first, then
// a good file, then whatever can be repaired, and last a fresh record. LogWatch and DamagedCopies
// show whether damage was reported and kept.
std::optional<std::string> Read(const std::string& path) { return engine::ReadFile(path); }

std::vector<std::string> DamagedCopies(const Game& g) {
    std::vector<std::string> out;
    // rfind with position 0 matches only at the start of the name, so this is a prefix test. The
    // folder must exist, or the iterator throws.
    for (const auto& e : fs::directory_iterator(g.paths().persistent))
        if (e.path().filename().string().rfind("GameData.damaged-", 0) == 0) out.push_back(e.path().string());
    // Directory order is unspecified; sorting makes the result repeatable.
    std::sort(out.begin(), out.end());
    return out;
}

TEST(RecordStore, NoStoredRecordGivesFreshAndStoresNothing) {
    Game g;
    auto& m = GameDataManager::Instance();
    EXPECT_EQ(m.origin(), Origin::Fresh);
    EXPECT_TRUE(m.gameData == GameData{});
    EXPECT_EQ(&GameDataManager::Instance(), &m);
    // Starting without a record must leave both stores untouched; they are first written by a
    // save.
    EXPECT_FALSE(g.prefs().Has("data"));
    EXPECT_FALSE(fs::exists(g.recordFile()));
}

TEST(RecordStore, SaveWritesTheSameTextToPreferenceAndFile) {
    Game g;
    GameDataManager::Instance().SaveGameData();
    const std::string pref = g.prefs().GetString("data");
    // Pins the length of a fresh record's text in bytes, so an added field or a changed number
    // format shows up here.
    EXPECT_EQ(pref.size(), 942u);
    EXPECT_EQ(pref, game::WriteSaveText(GameData{}));
    EXPECT_EQ(Read(g.recordFile()), pref);

    GameDataManager::Instance().gameData.diamond = 250;
    GameDataManager::Instance().SaveGameData();
    // The trailing comma keeps the search from matching a longer number such as 2500.
    EXPECT_NE(g.prefs().GetString("data").find(R"("diamond":250,)"), std::string::npos);
    EXPECT_EQ(Read(g.recordFile()), g.prefs().GetString("data"));
}

TEST(RecordStore, TheRecordSurvivesARestartAndIsNotReloadedMeanwhile) {
    Game g;
    auto& d = GameDataManager::Instance().gameData;
    d.diamond = 42;
    // Far above 2^53: doubles are 128 apart at this size, so a reader that went through double
    // would lose the final 123.
    d.pet1ticks = 638'000'000'000'000'123;
    d.unlockList.push_back("套装A");
    GameDataManager::Instance().SaveGameData();
    // Changing the store under a live manager does not reload it.
    g.prefs().SetString("data", R"({"diamond":1})");
    EXPECT_EQ(GameDataManager::Instance().gameData.diamond, 42);
    // Writes the live 42 over the planted text; without this save the restart would load 1.
    GameDataManager::Instance().SaveGameData();

    g.Restart();
    const auto& again = GameDataManager::Instance();
    EXPECT_EQ(again.origin(), Origin::Stored);
    EXPECT_EQ(again.gameData.diamond, 42);
    EXPECT_EQ(again.gameData.pet1ticks, 638'000'000'000'000'123);
    EXPECT_EQ(again.gameData.unlockList.back(), "套装A");
}

TEST(RecordStore, AGoodPreferenceIsTheRecordAndTheFileFollowsIt) {
    Game g;
    GameDataManager::Instance().gameData.diamond = 7;
    GameDataManager::Instance().SaveGameData();

    // A file that differs without the mark that the store missed saves is behind "data" (a save cut off
    // between the two writes): "data" is the record and the file is brought up to date at once.
    ASSERT_TRUE(engine::WriteFileAtomic(g.recordFile(), game::WriteSaveText([] {
        GameData d;
        d.diamond = 999;
        return d;
    }())));
    g.Restart();
    EXPECT_EQ(GameDataManager::Instance().gameData.diamond, 7);
    EXPECT_EQ(Read(g.recordFile()), g.prefs().GetString("data"));
    fs::remove(g.recordFile());
    g.Restart();
    EXPECT_EQ(GameDataManager::Instance().gameData.diamond, 7);
    EXPECT_EQ(Read(g.recordFile()), g.prefs().GetString("data")) << "a missing file is written again at start";

    // Without the key the file is the record: a store that lost "data" must not cost the player's progress.
    g.prefs().Delete("data");
    // Created just before the restart, so it sees only that start's warnings.
    LogWatch log;
    g.Restart();
    EXPECT_EQ(GameDataManager::Instance().origin(), Origin::FromFile);
    EXPECT_EQ(GameDataManager::Instance().gameData.diamond, 7);
    EXPECT_FALSE(log.Warnings("restored the record from").empty());
    EXPECT_EQ(g.prefs().GetString("data"), *Read(g.recordFile())) << "the store is healed at once";
}

TEST(RecordStore, UnknownMembersLoadAndAreGoneAfterTheNextSave) {
    Game g;
    // An unknown member does not count as damage, so the origin stays Stored. Members absent from
    // the text keep their GameData defaults, which is why count is 0.
    g.prefs().SetString("data", R"({"diamond":5,"oldField":[1,2]})");
    g.Restart();
    EXPECT_EQ(GameDataManager::Instance().origin(), Origin::Stored);
    EXPECT_EQ(GameDataManager::Instance().gameData.diamond, 5);
    EXPECT_EQ(GameDataManager::Instance().gameData.count, 0);
    GameDataManager::Instance().SaveGameData();
    EXPECT_EQ(g.prefs().GetString("data").find("oldField"), std::string::npos);
}

// One damaged start: the texts lying in the two stores beforehand, and the record and kept copies
// that must come out of it.
struct RecoveryCase {
    const char* name;
    std::string data;                 // text under "data"
    std::optional<std::string> file;  // GameData.json, if any
    Origin origin;
    int diamond;  // of the live record afterwards
    int copies;   // damaged texts kept: "data", and a damaged file of its own
};

TEST(RecordStore, DamagedPreferenceIsKeptAndTheBestRecordIsUsed) {
    GameData fromFile;
    fromFile.diamond = 321;
    const std::string goodFile = game::WriteSaveText(fromFile);
    // A fresh record has 100 diamonds, so 100 means the stored number was not recovered and 321
    // marks the good file. Copies count different texts: the same garbage in both stores makes
    // one, while two different truncated texts make two. A bad member costs only itself: "many"
    // falls back to 100, but 9 survives beside the lone surrogate. A good file still beats a
    // preference that could only be repaired.
    const RecoveryCase cases[] = {
        {"not json, good file", "garbage{", goodFile, Origin::FromFile, 321, 1},
        {"truncated, no file", goodFile.substr(0, 300), std::nullopt, Origin::FreshAfterDamage, 100, 1},
        {"truncated, truncated file", goodFile.substr(0, 300), goodFile.substr(0, 200),
         Origin::FreshAfterDamage, 100, 2},
        {"same damage in both", "garbage{", "garbage{", Origin::FreshAfterDamage, 100, 1},
        {"wrong type, no file", R"({"diamond":"many","count":4})", std::nullopt, Origin::Repaired, 100, 1},
        {"wrong type, good file", R"({"diamond":"many","count":4})", goodFile, Origin::FromFile, 321, 1},
        {"lone surrogate, no file", R"({"diamond":9,"\u5934\u53D1":"\uD800"})", std::nullopt,
         Origin::Repaired, 9, 1},
        {"not json, repaired file", "][", R"({"diamond":12,"count":"x"})", Origin::FromFile, 12, 2},
        {"deep nesting, no file", std::string(10000, '[') + std::string(10000, ']'), std::nullopt,
         Origin::FreshAfterDamage, 100, 1},
        {"empty text", "", std::nullopt, Origin::FreshAfterDamage, 100, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Game g;
        // Planted before the restart, so the damaged text is what the next start finds.
        g.prefs().SetString("data", c.data);
        if (c.file) {
            ASSERT_TRUE(engine::WriteFileAtomic(g.recordFile(), *c.file));
        }
        LogWatch log;
        g.Restart();
        const auto& m = GameDataManager::Instance();
        EXPECT_EQ(m.origin(), c.origin);
        EXPECT_EQ(m.gameData.diamond, c.diamond);
        const auto copies = DamagedCopies(g);
        // Fatal on a mismatch, because the checks below rely on the copies being there.
        ASSERT_EQ(copies.size(), size_t(c.copies));
        std::set<std::string> kept;
        for (const auto& path : copies) {
            kept.insert(*Read(path));
            EXPECT_FALSE(log.Warnings(path).empty()) << "no warning names " << path;
        }
        // damagedCopy() names the copy of the "data" text, even in the rows where the damaged file
        // was kept as well. It is read only where a copy is expected.
        if (c.copies > 0) {
            EXPECT_EQ(*Read(m.damagedCopy()), c.data);  // byte for byte
            EXPECT_TRUE(kept.count(c.data));
        }
        // The second copy must hold the file's own text. A set is used because the names alone do
        // not tell which copy came from where.
        if (c.copies > 1) {
            EXPECT_TRUE(kept.count(*c.file));
        }
        EXPECT_FALSE(log.Warnings("damaged").empty());
        // The recovered record was saved at once, so the next start meets a clean store.
        EXPECT_EQ(game::ReadSaveText(g.prefs().GetString("data")).status, game::SaveTextRead::Status::Clean);
        EXPECT_EQ(Read(g.recordFile()), g.prefs().GetString("data"));
        // A second start must find an ordinary stored record with the same diamonds, so one
        // incident is not recovered twice.
        g.Restart();
        EXPECT_EQ(GameDataManager::Instance().origin(), Origin::Stored);
        EXPECT_EQ(GameDataManager::Instance().gameData.diamond, c.diamond);
    }
}

TEST(RecordStore, HugeDamagedTextIsRefusedAndKept) {
    Game g;
    std::string huge = "{\"unlockList\":[\"" + std::string(50u << 20, 'a');  // 50 MB, never closed
    g.prefs().SetString("data", huge);
    LogWatch log;
    g.Restart();
    EXPECT_EQ(GameDataManager::Instance().origin(), Origin::FreshAfterDamage);
    ASSERT_EQ(DamagedCopies(g).size(), 1u);
    // The text is about 52 million characters, so comparing sizes avoids reading the copy back
    // into memory.
    EXPECT_EQ(fs::file_size(DamagedCopies(g)[0]), huge.size());
}

TEST(RecordStore, DamagedCopiesAreNeverOverwritten) {
    Game g;
    g.prefs().SetString("data", "first damage");
    g.Restart();
    (void)GameDataManager::Instance();
    g.prefs().SetString("data", "second damage");  // same clock time: the name must still be new
    g.Restart();
    (void)GameDataManager::Instance();
    const auto copies = DamagedCopies(g);
    ASSERT_EQ(copies.size(), 2u);
    // Compared as a set: what counts is that both texts survived, not which name sorts first.
    std::set<std::string> texts{*Read(copies[0]), *Read(copies[1])};
    EXPECT_EQ(texts, (std::set<std::string>{"first damage", "second damage"}));
}

TEST(RecordStore, NumberUnderDataIsTreatedAsDamaged) {
    Game g;
    // Stored as an integer and not as text, so it cannot be a record. The value is still kept,
    // written out as "5".
    g.prefs().SetInt("data", 5);
    g.Restart();
    EXPECT_EQ(GameDataManager::Instance().origin(), Origin::FreshAfterDamage);
    ASSERT_EQ(DamagedCopies(g).size(), 1u);
    EXPECT_EQ(Read(DamagedCopies(g)[0]), "5");
}

TEST(RecordStore, FailingFileWriteWarnsOnceAndKeepsThePreference) {
    Game g;
    // A plain file where the persistent folder should be: every write below it fails, even for root.
    fs::remove_all(g.paths().persistent);
    { std::ofstream(g.paths().persistent) << "in the way"; }
    LogWatch log;
    auto& m = GameDataManager::Instance();
    m.gameData.diamond = 11;
    m.SaveGameData();
    m.gameData.diamond = 12;
    m.SaveGameData();
    // The preference carries the newest save even though both file writes failed.
    EXPECT_NE(g.prefs().GetString("data").find(R"("diamond":12,)"), std::string::npos);
    // Two failed saves, one warning: a disk that keeps failing does not flood the log.
    EXPECT_EQ(log.Warnings("[state] could not write").size(), 1u);

    fs::remove(g.paths().persistent);
    fs::create_directories(g.paths().persistent);
    // The earlier failures do not stick: the same manager writes the file on its first save after
    // the folder is back, without a restart.
    m.SaveGameData();
    EXPECT_EQ(Read(g.recordFile()), g.prefs().GetString("data"));
    g.Restart();
    EXPECT_EQ(GameDataManager::Instance().gameData.diamond, 12);
}

TEST(RecordStore, SaveRecreatesAVanishedDataFolder) {
    Game g;
    // Unlike a plain file standing in the way, a missing folder is no failure: the save creates it
    // again.
    fs::remove_all(g.paths().persistent);
    GameDataManager::Instance().SaveGameData();
    EXPECT_EQ(Read(g.recordFile()), g.prefs().GetString("data"));
}

TEST(JsonMgr, OtherNamesAndSerializers) {
    Game g;
    GameData d;
    d.diamond = 77;
    d.套装 = "裙";
    // The name chooses only the file, here Other.json; the preference key stays "data".
    game::JsonMgr::Instance().SaveData(d, "Other", game::JsonType::JsonUtlity);
    // The preference always gets the save text; the file the engine serializer's text.
    EXPECT_EQ(g.prefs().GetString("data"), game::WriteSaveText(d));
    const auto j = nlohmann::json::parse(*Read(g.paths().persistent + "/Other.json"));
    EXPECT_EQ(j["diamond"], 77);
    EXPECT_EQ(j["套装"], "裙");

    auto loaded = game::JsonMgr::Instance().LoadData("Other", game::JsonType::JsonUtlity);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->diamond, 77);
    // 7 is outside the enum, and loading with an unknown serializer returns nothing, even though
    // the file exists.
    EXPECT_FALSE(game::JsonMgr::Instance().LoadData("Other", static_cast<game::JsonType>(7)));
    // With a valid serializer, a name that was never saved gives a default record instead of an
    // empty result, so callers have to tell the two apart.
    auto missing = game::JsonMgr::Instance().LoadData("Nothing", game::JsonType::LitJson);
    ASSERT_TRUE(missing);
    EXPECT_TRUE(*missing == GameData{});

    // Saving with the unknown serializer still creates the file, but with no content.
    game::JsonMgr::Instance().SaveData(d, "Blank", static_cast<game::JsonType>(7));
    EXPECT_EQ(Read(g.paths().persistent + "/Blank.json"), "");
}

}  // namespace
