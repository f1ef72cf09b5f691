// DataManager: counters in the preferences, revenue thresholds reported once per installation.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/state/data_manager.h"
#include "game/state/threshold.h"
#include "state_test_util.h"

namespace {

using game::DataManager;
using state_test::Game;

// Registers a DataManager in the current runtime, which loads the stored counters.
DataManager& PlaceDataManager() {
    // Each call adds a new object to the runtime current at that moment, so a test that restarts
    // the game has to place the manager again before it expects stored values.
    auto& obj = engine::Runtime::Current().CreateObject("DataManager");
    return obj.AddComponent<DataManager>();
}

// `since` is a position in the recorder's list. A test notes events().size() before a step and
// passes it here to see only what that step added; the default 0 gives the whole run.
std::vector<std::string> EventNames(const services::EventRecorder& r, size_t since = 0) {
    std::vector<std::string> names;
    for (const auto& e : r.Since(since)) names.push_back(e.name);
    return names;
}

struct Sequence {
    const char* name;
    std::vector<float> totals;
    std::vector<std::string> events;  // in order, over the whole sequence
};

TEST(Revenue, ThresholdSequences) {
    // One call reports at most one threshold, the highest newly reached. Going from 0.02 to 0.12
    // passes 0.03, 0.05 and 0.1 but yields only IAA_0.1000, and the two passed over stay silent
    // for good: the next event comes at 0.2.
    const Sequence cases[] = {
        {"creeping up to the first", {0.01f, 0.029f, 0.03f}, {"IAA_0.0300"}},
        {"jump over two", {0.02f, 0.12f}, {"IAA_0.1000"}},
        {"jumped ones never come back",
         {0.02f, 0.12f, 0.12f, 0.15f, 0.2f, 0.21f},
         {"IAA_0.1000", "IAA_0.2000"}},
        {"one at a time",
         {0.03f, 0.05f, 0.1f, 0.2f, 0.3f, 0.5f, 0.6f, 0.7f},
         {"IAA_0.0300", "IAA_0.0500", "IAA_0.1000", "IAA_0.2000", "IAA_0.3000", "IAA_0.5000", "IAA_0.6000",
          "IAA_0.7000"}},
        {"past the last", {0.7f, 0.75f, 5.f, 100.f}, {"IAA_0.7000"}},
        {"straight past everything", {3.f}, {"IAA_0.7000"}},
        {"below all", {0.f, 0.001f, 0.0299f}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Game g;
        PlaceDataManager();
        // The argument is the new total and not an increment: 0.02 followed by 0.12 leaves 0.12,
        // which the check against totals.back() relies on.
        for (float t : c.totals) DataManager::SetIaa(t);
        EXPECT_EQ(EventNames(g.events()), c.events);
        EXPECT_FLOAT_EQ(DataManager::Iaa(), c.totals.back());
    }
}

TEST(Revenue, EventCarriesCountersAndOneEntryMap) {
    Game g;
    // The counters go into the preferences before the manager is placed, because placing it is
    // what loads them.
    g.prefs().SetInt("Level", 4);
    g.prefs().SetInt("Count", 2);
    PlaceDataManager();
    // 0.01 lies below the first threshold and must add no event, so the single event counted below
    // belongs to the second call.
    DataManager::SetIaa(0.01f);
    DataManager::SetIaa(0.03f);
    ASSERT_EQ(g.events().size(), 1u);
    const auto& e = g.events().events()[0];
    EXPECT_EQ(e.name, "IAA_0.0300");
    ASSERT_EQ(e.values.size(), 1u);
    // The event name prints the threshold with four decimals, while the text in the map prints the
    // total in its short form, 0.03.
    EXPECT_EQ(e.values.at("IAA_0.0300"), "level : 4,count : 2,iaa : 0.03");
}

TEST(Revenue, StoredListAfterTheFirstReport) {
    Game g;
    PlaceDataManager();
    DataManager::SetIaa(0.03f);
    // The comparison is byte for byte, so member order, spacing, the ascending list and the short
    // number form are all part of the stored format.
    EXPECT_EQ(g.prefs().GetString("s_thresholds"),
              R"([{"threshold":0.03,"logged":true},{"threshold":0.05,"logged":false},)"
              R"({"threshold":0.1,"logged":false},{"threshold":0.2,"logged":false},)"
              R"({"threshold":0.3,"logged":false},{"threshold":0.5,"logged":false},)"
              R"({"threshold":0.6,"logged":false},{"threshold":0.7,"logged":false}])");
    EXPECT_FLOAT_EQ(float(g.prefs().GetFloat("Iaa")), 0.03f);
}

TEST(Revenue, FlagsAndTotalSurviveARestart) {
    Game g;
    PlaceDataManager();
    // 0.06 passes both 0.03 and 0.05, but only 0.05 is reported and flagged.
    DataManager::SetIaa(0.06f);
    ASSERT_EQ(EventNames(g.events()), std::vector<std::string>{"IAA_0.0500"});

    g.Restart();
    // Counting from here keeps the checks right whether or not the recorder still holds events
    // from before the restart.
    const size_t before = g.events().size();
    PlaceDataManager();
    EXPECT_FLOAT_EQ(DataManager::Iaa(), 0.06f);
    DataManager::SetIaa(0.07f);  // 0.05 again: already reported before the restart
    EXPECT_EQ(EventNames(g.events(), before), std::vector<std::string>{});
    DataManager::SetIaa(0.1f);
    EXPECT_EQ(EventNames(g.events(), before), std::vector<std::string>{"IAA_0.1000"});
    // Index 1 is 0.05 and index 0 is 0.03. A threshold that was jumped keeps logged == false, so a
    // false flag below the total does not mean that a report is still due.
    EXPECT_TRUE(DataManager::s_thresholds()[1].logged);
    EXPECT_FALSE(DataManager::s_thresholds()[0].logged);
}

TEST(Revenue, DefaultsHoldUntilADataManagerRegisters) {
    Game g;
    g.prefs().SetInt("Level", 9);
    g.prefs().SetFloat("Iaa", 0.5);
    // The stored 9 and 0.5 are already in the preferences, yet the getters must answer with the
    // defaults 1, 0 and 0 until the manager is placed.
    EXPECT_EQ(DataManager::Level(), 1);
    EXPECT_EQ(DataManager::Count(), 0);
    EXPECT_FLOAT_EQ(DataManager::Iaa(), 0.f);
    EXPECT_EQ(DataManager::s_thresholds(), game::DefaultThresholds());
    PlaceDataManager();
    EXPECT_EQ(DataManager::Level(), 9);
    EXPECT_FLOAT_EQ(DataManager::Iaa(), 0.5f);
}

TEST(Revenue, LevelAndCountSettersStore) {
    Game g;
    // No manager is placed before these calls: the setters have to reach the preferences without
    // one.
    DataManager::SetLevel(3);
    DataManager::SetCount(8);
    EXPECT_EQ(g.prefs().GetInt("Level"), 3);
    EXPECT_EQ(g.prefs().GetInt("Count"), 8);
    g.Restart();
    PlaceDataManager();
    EXPECT_EQ(DataManager::Level(), 3);
    EXPECT_EQ(DataManager::Count(), 8);
}

TEST(Revenue, UnreadableStoredListKeepsTheListInForce) {
    // Each text fails at a different depth: no JSON, an object instead of a list, entries that are
    // not objects, text for a number, and a number too large for a float.
    const char* texts[] = {"not json", "{}", "[1,2]", R"([{"threshold":"x"}])", "[{\"threshold\":1e999}]"};
    for (const char* t : texts) {
        SCOPED_TRACE(t);
        Game g;
        g.prefs().SetString("s_thresholds", t);
        state_test::LogWatch log;
        PlaceDataManager();
        EXPECT_EQ(DataManager::s_thresholds(), game::DefaultThresholds());
        // One warning per load, however many entries are bad.
        EXPECT_EQ(log.Warnings("s_thresholds").size(), 1u);
    }
}

TEST(Revenue, StoredListReadsByTheRecordRules) {
    // A missing threshold reads as 0, a missing flag as false, and an unknown member is passed
    // over.
    auto list = game::ReadThresholds(R"([{"logged":true,"extra":1},{"threshold":1E-05}])");
    ASSERT_TRUE(list);
    ASSERT_EQ(list->size(), 2u);
    EXPECT_EQ((*list)[0], (game::Threshold{0.f, true}));
    EXPECT_EQ((*list)[1], (game::Threshold{1e-5f, false}));
    // Each float round-trips through its shortest text.
    auto again = game::ReadThresholds(game::WriteThresholds(game::DefaultThresholds()));
    ASSERT_TRUE(again);
    EXPECT_EQ(*again, game::DefaultThresholds());
}

}  // namespace
