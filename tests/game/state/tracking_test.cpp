// The event catalogue's exact value texts, the invariant number formats, and what reaches the SDK.
#include "game/state/tracking.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>

#include "game/state/game_data_manager.h"
#include "game/state/number_format.h"
#include "state_test_util.h"

namespace {

namespace ev = game::events;
using game::TrackingProxy;
using state_test::Game;

// The built texts are compared as whole strings, so letter case, spacing and punctuation all
// count. RevenueValue has its own layout: a lower-case count and " : " around each value, with
// fields parted by bare commas, so level 3, count 7 and 0.12345f give "level : 3,count : 7,iaa :
// 0.12345". Negative and zero inputs are written as they are.
TEST(Catalogue, ValueTextsAreExact) {
    const std::pair<std::string, std::string> cases[] = {
        {ev::LevelCountValue(1, 0), "level : 1 Count:0"},
        {ev::SubUIEnterValue(1, 0, ev::kSceneBath), "level : 1 Count:0 Cname:Bath"},
        {ev::SubUIEnterValue(1, 3, ev::kScenePet), "level : 1 Count:3 Cname:pet"},
        {ev::SubUIProgressValue(1, 0, ev::kSceneBath, "lv2"), "level : 1 Count:0 Cname:Bath Progress:lv2"},
        {ev::SubUIProgressValue(2, 5, ev::kSceneMakeUp, "lv11"),
         "level : 2 Count:5 Cname:MakeUp Progress:lv11"},
        {ev::RvButtonValue(1, 0, ev::kRvTypeBonus, ev::kRvAddDiamondPopup),
         "level : 1 Count:0 type:BONUS name:AdddiaPopupRV"},
        {ev::RvButtonValue(1, 2, ev::kRvTypeBonus, ev::kRvEndPopup),
         "level : 1 Count:2 type:BONUS name:EndPopupRV"},
        {ev::RvButtonValue(1, 2, ev::kRvTypeBonus, ev::kRvWakePet),
         "level : 1 Count:2 type:BONUS name:Wake pet"},
        {ev::RevenueValue(1, 0, 0.03f), "level : 1,count : 0,iaa : 0.03"},
        {ev::RevenueValue(3, 7, 0.12345f), "level : 3,count : 7,iaa : 0.12345"},
        {ev::RevenueValue(-1, -2, 0.f), "level : -1,count : -2,iaa : 0"},
    };
    for (const auto& [got, want] : cases) EXPECT_EQ(got, want);
}

TEST(Catalogue, RevenueEventNamesHaveFourDecimals) {
    const std::pair<float, const char*> cases[] = {
        {0.03f, "IAA_0.0300"}, {0.05f, "IAA_0.0500"}, {0.1f, "IAA_0.1000"},
        {0.2f, "IAA_0.2000"},  {0.3f, "IAA_0.3000"},  {0.5f, "IAA_0.5000"},
        {0.6f, "IAA_0.6000"},  {0.7f, "IAA_0.7000"},  {1234.5f, "IAA_1,234.5000"},
    };
    for (const auto& [t, name] : cases) EXPECT_EQ(ev::RevenueEventName(t), name);
}

// The text has the fewest digits that read back as the same float. 123456789.f is stored as
// 123456792, and the eight digits 12345679 already identify it, so the last place is filled with a
// zero: 123456790. Exponent form starts below 0.0001 and is in use at 1e9, with a sign and at
// least two exponent digits.
TEST(NumberFormat, GeneralFloatIsShortestRoundTrip) {
    const std::pair<float, const char*> cases[] = {
        {0.03f, "0.03"},
        {0.1f, "0.1"},
        {0.7f, "0.7"},
        {1.f, "1"},
        {0.f, "0"},
        {-0.5f, "-0.5"},
        {0.0001f, "0.0001"},
        {0.00001f, "1E-05"},
        {1.5e-7f, "1.5E-07"},
        {100.f, "100"},
        {16777216.f, "16777216"},
        {123456789.f, "123456790"},
        {1e9f, "1E+09"},
        {3.4028235e38f, "3.4028235E+38"},
        {0.33333334f, "0.33333334"},
        {0.029f, "0.029"},
    };
    for (const auto& [v, text] : cases) EXPECT_EQ(game::FormatFloatGeneral(v), text) << text;
}

// Exact halves round away from zero: -2.5 gives -3, and 0.03125, which a double holds exactly,
// gives 0.0313 at four decimals. Rounding comes before grouping, so 999.5 carries into a new group
// and reads 1,000.
TEST(NumberFormat, FixedWithGroups) {
    struct Case {
        double v;
        int decimals;
        const char* text;
    };
    const Case cases[] = {
        {0.03, 4, "0.0300"},    {1234.5, 2, "1,234.50"}, {1e6, 0, "1,000,000"},
        {999.5, 0, "1,000"},    {0.03125, 4, "0.0313"},  {-2.5, 0, "-3"},
        {0.00005, 4, "0.0001"}, {123.0, 4, "123.0000"},  {-1234567.891, 1, "-1,234,567.9"},
    };
    for (const auto& c : cases) EXPECT_EQ(game::FormatNumberN(c.v, c.decimals), c.text) << c.text;
}

TEST(NumberFormat, IgnoresTheMachineLocale) {
    const char* comma[] = {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "ru_RU.UTF-8"};
    const char* set = nullptr;
    // setlocale returns null for a locale that is not installed, so the loop stops at the first
    // name that takes effect.
    for (const char* l : comma)
        if ((set = std::setlocale(LC_ALL, l))) break;
    if (!set) GTEST_SKIP() << "no locale with a decimal comma is installed";
    EXPECT_EQ(game::FormatNumberN(0.03, 4), "0.0300");
    EXPECT_EQ(game::FormatFloatGeneral(0.03f), "0.03");
    // The locale belongs to the whole process, so it is put back for the tests that follow. The
    // checks above are EXPECTs, which do not return on failure, so this line is still reached.
    std::setlocale(LC_ALL, "C");
}

TEST(Tracking, EachEventReachesTheSdkWithOneEntryKeyedByItsName) {
    Game g;
    TrackingProxy::Track("Some Event", "some value");
    // An ASSERT, because indexing the first event below would be invalid on an empty list.
    ASSERT_EQ(g.events().size(), 1u);
    const auto& e = g.events().events()[0];
    EXPECT_EQ(e.name, "Some Event");
    EXPECT_EQ(e.values, (std::map<std::string, std::string>{{"Some Event", "some value"}}));
}

TEST(Tracking, SendersReadLevelAndCountFromTheLiveRecord) {
    Game g;
    TrackingProxy::TrackLevelStart();
    TrackingProxy::TrackSubUIEnter(ev::kSceneBath);
    TrackingProxy::TrackSubUIProgress(ev::kSceneBath, "lv2");
    // Changing the record between calls shows that each sender reads it when called: the first
    // SubUI Enter carries Count:0 and the second Count:3.
    game::GameDataManager::Instance().gameData.count = 3;
    TrackingProxy::TrackShowAdInt();
    TrackingProxy::TrackRvButton(ev::kRvEndPopup);
    TrackingProxy::TrackSubUIEnter(ev::kSceneManicure);
    const std::vector<services::AttributionEvent> want = {
        {"Level Start", {{"Level Start", "level : 1 Count:0"}}},
        {"SubUI Enter", {{"SubUI Enter", "level : 1 Count:0 Cname:Bath"}}},
        {"SubUI Progress", {{"SubUI Progress", "level : 1 Count:0 Cname:Bath Progress:lv2"}}},
        {"Show Ad Int", {{"Show Ad Int", "level : 1 Count:3"}}},
        {"Rv Button", {{"Rv Button", "level : 1 Count:3 type:BONUS name:EndPopupRV"}}},
        {"SubUI Enter", {{"SubUI Enter", "level : 1 Count:3 Cname:Manicure"}}},
    };
    // Comparing the whole list also fixes the order and shows that starting the game records no
    // event of its own.
    EXPECT_EQ(g.events().events(), want);
}

TEST(Tracking, EventsOutliveARestart) {
    Game g;
    TrackingProxy::Track("A", "1");
    g.Restart();
    TrackingProxy::Track("B", "2");
    // The recorder outlives the runtime, so the count runs on across the restart and Since(1)
    // skips "A".
    ASSERT_EQ(g.events().size(), 2u);
    EXPECT_EQ(g.events().Since(1)[0].name, "B");
}

}  // namespace
