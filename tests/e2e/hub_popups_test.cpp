// The top bar and its popups through the automation driver: settings that act at once and survive a
// restart, the diamond popup that pays only from a finished rewarded video, and the block they hold.
#include "engine/storage/storage.h"
#include "tests/e2e/hub_util.h"

using namespace hub_e2e;

TEST(HubPopups, SettingsTogglesActAtOnceAndPersistAcrossRestart) {
    GameDriver game;
    PastLoading(game);
    // The mixer's volumes are in decibels: 0 is full volume, and a switch turned off sets -80.
    EXPECT_EQ(Mixer(game, "BG Volume"), 0.f);
    Tap(game, "setting");
    Wait(game, 0.3);
    EXPECT_EQ(State(game)["popups"], Json::array({"Setting"}));
    EXPECT_TRUE(ToggleOn(game, "bgmToggle"));

    Tap(game, "bgmToggle");
    EXPECT_EQ(Mixer(game, "BG Volume"), -80.f);
    Tap(game, "effectToggle");
    EXPECT_EQ(Mixer(game, "Effects Volume"), -80.f);
    // The count before the two taps. Both together may add only one tick, and they leave the
    // switch on, as the record shows below.
    const int ticks = game.Ok({{"cmd", "haptics"}})["selection"];
    Tap(game, "shockToggle");  // off: no tick
    Tap(game, "shockToggle");  // on: one tick
    EXPECT_EQ(game.Ok({{"cmd", "haptics"}})["selection"], ticks + 1);
    const Json rec = Record(game);
    EXPECT_FALSE(rec["BGM"].get<bool>());
    EXPECT_FALSE(rec["effect"].get<bool>());
    EXPECT_TRUE(rec["shock"].get<bool>());

    // While the popup is open the town takes no taps; after closing it does.
    game.Ok({{"cmd", "tap"}, {"x", Find(game, "PetBuilding")["screen"][0]}, {"y", Find(game, "PetBuilding")["screen"][1]}});
    Wait(game, 0.4);
    // A building that takes a tap grows, as the diamond test shows with a scale above 1.1 after
    // 0.45 seconds. A scale of 1 therefore means that the tap did not get through.
    EXPECT_FLOAT_EQ(Find(game, "PetBuilding")["scale"][0].get<float>(), 1.f);
    Tap(game, "Setting/CloseButton");
    Tap(game, "Setting/CloseButton");  // pressed twice
    Wait(game, 0.4);
    EXPECT_TRUE(State(game)["popups"].empty());

    game.Ok({{"cmd", "restart"}});
    // One frame only, before the loading is passed: the stored switches must already hold there,
    // or music would be heard at the start.
    Step(game, 1);
    EXPECT_EQ(Mixer(game, "BG Volume"), -80.f);  // from the first frame of the new run
    EXPECT_EQ(Mixer(game, "Effects Volume"), -80.f);
    PastLoading(game);
    Tap(game, "setting");
    Wait(game, 0.3);
    EXPECT_FALSE(ToggleOn(game, "bgmToggle"));
    EXPECT_FALSE(ToggleOn(game, "effectToggle"));
    Tap(game, "bgmToggle");
    EXPECT_EQ(Mixer(game, "BG Volume"), 0.f);
    // Music muted still "plays", at gain 0; switched on it is heard at full volume.
    bool bgmAudible = false;
    for (const auto& p : game.Ok({{"cmd", "sounds"}})["playing"])
        if (p["name"] == "bgm1") bgmAudible = true;
    EXPECT_TRUE(bgmAudible);
}

TEST(HubPopups, DiamondPopupPaysOnlyOnAFinishedReward) {
    GameDriver game;
    PastLoading(game);
    Tap(game, "addDiamond");
    Wait(game, 0.3);
    EXPECT_EQ(State(game)["popups"], Json::array({"AddDia"}));
    // Taken before the tap, so exactly one warning has to come from it.
    const size_t logFrom = LogNext(game);
    Tap(game, "rvButton");  // the ad service has not started
    EXPECT_EQ(Warnings(game, logFrom, "Sdk Init fail!").size(), 1u);
    EXPECT_EQ(Diamond(game), 100);

    game.Ok({{"cmd", "ads"}, {"sdk", "start"}});
    Step(game, 3);  // the driver loads its units
    // Kept for both videos. The one left early must add no event, and after the finished one the
    // list read from here must hold exactly one.
    const size_t eventsFrom = game.Ok({{"cmd", "events"}})["next"];
    Tap(game, "rvButton");
    EXPECT_EQ(game.Ok({{"cmd", "ads"}})["showing"], "rv");
    EXPECT_EQ(Diamond(game), 100);
    game.Ok({{"cmd", "ads"}, {"finish", "close"}});  // left early: nothing
    Step(game, 3);
    EXPECT_EQ(Diamond(game), 100);
    EXPECT_TRUE(game.Ok({{"cmd", "events"}, {"since", eventsFrom}})["events"].empty());

    Tap(game, "rvButton");
    game.Ok({{"cmd", "ads"}, {"finish", "reward"}});
    Step(game, 1);
    // The finished video pays 50 on top of the 100 coins of a fresh record.
    EXPECT_EQ(Diamond(game), 150);
    const Json ev = game.Ok({{"cmd", "events"}, {"since", eventsFrom}})["events"];
    // Stops the test before ev[0] is read from an empty list.
    ASSERT_EQ(ev.size(), 1u);
    EXPECT_EQ(ev[0]["name"], "Rv Button");
    EXPECT_EQ(ev[0]["values"]["Rv Button"], "level : 1 Count:0 type:BONUS name:AdddiaPopupRV");
    EXPECT_EQ(Find(game, "money")["components"]["Text"]["text"], "150");
    EXPECT_EQ(State(game)["popups"], Json::array({"AddDia"}));  // stays open

    Tap(game, "AddDia/backButton");
    Wait(game, 0.4);
    EXPECT_TRUE(State(game)["popups"].empty());
    Tap(game, "BathBuilding");  // the block is lifted
    Wait(game, 0.45);
    // The counterpart of the blocked tap in the settings test: with the popup gone, the building
    // answers and grows.
    EXPECT_GT(Find(game, "BathBuilding")["scale"][0].get<float>(), 1.1f);
}

TEST(HubPopups, PaidRevenueReachesTheCounters) {
    GameDriver game;
    PastLoading(game);
    game.Ok({{"cmd", "ads"}, {"sdk", "start"}});
    Step(game, 3);
    game.Ok({{"cmd", "ads"}, {"revenue", 0.05}, {"format", "interstitial"}});
    Step(game, 1);
    const Json prefs = game.Ok({{"cmd", "prefs"}})["prefs"];
    // The counter must exist before it is read. The data folder is fresh, so its value is this
    // single payment of 0.05.
    ASSERT_TRUE(prefs.contains("Iaa"));
    EXPECT_NEAR(prefs["Iaa"].get<double>(), 0.05, 1e-6);
}

TEST(HubPopups, OneAdDriverPerRun) {
    GameDriver game;
    PastLoading(game);
    // Two visits to another scene and back, so the hub is entered three times in one run, each
    // time with a chance to start the ads anew.
    for (int i = 0; i < 2; ++i) {
        Tap(game, "PetBuilding");
        WaitScene(game, 5);
        Wait(game, 1.2);
        Tap(game, "homeButton");
        WaitScene(game, 0);
        Wait(game, 1.2);
    }
    int drivers = 0;
    for (auto* obj : {game.runtime().Find("Ads")}) drivers += obj != nullptr;
    EXPECT_EQ(drivers, 1);
    // Counted over the calls of the whole run: coming back to the hub must not initialize the
    // service again.
    size_t inits = 0;
    for (const auto& c : game.Ok({{"cmd", "ads"}})["calls"]) inits += c["op"] == "InitializeSdk";
    EXPECT_EQ(inits, 1u);
}

TEST(HubPopups, DamagedSwitchesInTheStoredRecordLoadSafely) {
    struct Case {
        const char* stored;
        // The mixer levels expected at the start: 0 for a switch that is on, -80 for one that is
        // off.
        float bg, effects;
    };
    const Case cases[] = {
        {R"({"diamond":7})", 0, 0},                                  // missing: defaults (on)
        {R"({"diamond":7,"BGM":false,"effect":true})", -80, 0},
        {R"({"diamond":7,"BGM":"no","effect":3,"shock":null})", 0, 0},  // wrong types
    };
    for (const Case& c : cases) {
        // The driver calls this before it builds the session, so the damaged record is in place
        // when the game first reads its data.
        GameDriver game([&](app::SessionConfig& config) {
            auto prefs = engine::Preferences::Open(config.paths.prefs);
            prefs->SetString("data", c.stored);
        });
        // The levels are checked after a single frame, so they come from the stored record and not
        // from a press on a switch.
        Step(game, 1);
        EXPECT_EQ(Mixer(game, "BG Volume"), c.bg) << c.stored;
        EXPECT_EQ(Mixer(game, "Effects Volume"), c.effects) << c.stored;
        PastLoading(game);
        Tap(game, "setting");
        Wait(game, 0.3);
        // The switch in the popup must agree with the mixer: on for the two cases that fall back
        // to the default, off only for the valid false.
        EXPECT_EQ(ToggleOn(game, "bgmToggle"), c.bg == 0) << c.stored;
    }
}
