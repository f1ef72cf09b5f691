// The bath played end to end as a player plays it, through the automation driver only: from the hub's
// bath house through every step to the popup "End" and back to the hub; then a second bath (the extra
// interstitial) and a third one whose video is watched to the end.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/e2e/driver.h"
#include "tests/e2e/bath_util.h"
#include "tests/e2e/hub_util.h"

namespace {

using e2e::GameDriver;
using e2e::Json;
using namespace hub_e2e;
using namespace bath_e2e;

std::vector<Json> Events(GameDriver& g, size_t since) {
    const Json r = g.Ok({{"cmd", "events"}, {"since", since}});
    return {r["events"].begin(), r["events"].end()};
}
size_t EventsNext(GameDriver& g) { return g.Ok({{"cmd", "events"}, {"since", 1 << 30}})["next"].get<size_t>(); }

TEST(BathPlay, AFirstBathFromTheHubToTheFinishAndBack) {
    GameDriver g;
    PastLoading(g);
    const size_t ev0 = EventsNext(g);
    PlayBathToEndPopup(g);
    Wait(g, 1.2);  // the last coin lands
    Tap(g, "nextButton");  // finish: +50
    WaitScene(g, 0, 15000);

    const Json record = Record(g);
    EXPECT_EQ(record["diamond"], 100 + 25 + 50);
    EXPECT_EQ(record["count"], 1);
    EXPECT_EQ(record["firstBath"], false);
    const Json stored = Json::parse(g.Ok({{"cmd", "prefs"}})["prefs"]["data"].get<std::string>());
    EXPECT_EQ(stored["diamond"], 175);
    EXPECT_EQ(stored["count"], 1);

    std::vector<std::pair<std::string, std::string>> got;
    for (const Json& e : Events(g, ev0)) {
        const std::string name = e["name"];
        got.push_back({name, e["values"][name].get<std::string>()});
    }
    const std::vector<std::pair<std::string, std::string>> want = {
        {"Level Start", "level : 1 Count:0"},
        {"SubUI Enter", "level : 1 Count:0 Cname:Bath"},
        {"SubUI Progress", "level : 1 Count:0 Cname:Bath Progress:lv2"},
        {"SubUI Progress", "level : 1 Count:0 Cname:Bath Progress:lv3"},
        {"SubUI Progress", "level : 1 Count:0 Cname:Bath Progress:lv4"},
        {"SubUI Progress", "level : 1 Count:0 Cname:Bath Progress:lv5"},
        {"SubUI Progress", "level : 1 Count:0 Cname:Bath Progress:lv6"},
    };
    EXPECT_EQ(got, want);

    const Json shot = g.Ok({{"cmd", "file"}, {"name", "files/ScreenShot.png"}});
    EXPECT_EQ(shot["png"]["width"], 1920);
    EXPECT_EQ(shot["png"]["height"], 1080);
    EXPECT_EQ(shot["png"]["channels"], 3);

    bool heard = false;
    for (const Json& s : g.Ok({{"cmd", "sounds"}})["played"]) heard |= s["name"] == "Completed";
    EXPECT_TRUE(heard);
}

TEST(BathPlay, LaterBathsShowTheExtraInterstitialAndAWatchedVideoPaysAHundred) {
    GameDriver g;
    g.Ok({{"cmd", "ads"}, {"sdk", "start"}});
    PastLoading(g);
    Step(g, 5);  // the ad units load
    // The first bath: no interstitial.
    PlayBathToEndPopup(g);
    Wait(g, 1.2);
    Tap(g, "nextButton");
    WaitScene(g, 0, 15000);
    Wait(g, 1.5);

    // The second bath: the extra interstitial shows when the popup "End" opens.
    const size_t ev1 = EventsNext(g);
    PlayBathToEndPopup(g);
    int adInt = 0;
    for (const Json& e : Events(g, ev1)) adInt += e["name"] == "Show Ad Int";
    EXPECT_EQ(adInt, 1);
    const Json ads = g.Ok({{"cmd", "ads"}});
    EXPECT_EQ(ads["showing"], "extra");
    g.Ok({{"cmd", "ads"}, {"finish", "close"}});
    Wait(g, 1.2);
    const int beforeFinish = Diamond(g);
    Tap(g, "nextButton");
    WaitScene(g, 0, 15000);
    EXPECT_EQ(Diamond(g), beforeFinish + 50);
    EXPECT_EQ(Record(g)["count"], 2);
    Wait(g, 1.5);

    // The third bath: the video of the popup "End" watched to the end pays 100 and leaves at once.
    PlayBathToEndPopup(g);
    EXPECT_EQ(g.Ok({{"cmd", "ads"}})["showing"], "extra");
    g.Ok({{"cmd", "ads"}, {"finish", "fail"}});  // this bath's interstitial fails to display: the level goes on
    EXPECT_EQ(State(g)["popups"], Json::array({"End"}));
    Wait(g, 1.2);
    const int beforeVideo = Diamond(g);
    Tap(g, "End/RvButton");
    EXPECT_EQ(g.Ok({{"cmd", "ads"}})["showing"], "rv");
    g.Ok({{"cmd", "ads"}, {"finish", "reward"}});
    EXPECT_EQ(Diamond(g), beforeVideo + 100);
    WaitScene(g, 0, 15000);
    EXPECT_EQ(Diamond(g), beforeVideo + 100) << "the finish bonus is not paid as well";
    EXPECT_EQ(Record(g)["count"], 3);
    EXPECT_EQ(Diamond(g), 100 + 3 * 25 + 50 + 50 + 100);
}

TEST(BathPlay, BackAtAnyMomentLeavesWithoutRewardAndKeepsTheCoinsEarned) {
    GameDriver g;
    PastLoading(g);
    Tap(g, "BathBuilding");
    WaitScene(g, 2, 15000);
    Wait(g, 1.2);
    Tap(g, "Ball");
    Wait(g, 1.1);
    ScrubUntilNext(g, "泡沫", 270, 115, 55, 4);
    Tap(g, "nextButton");
    Tap(g, "backButton");  // while the coin flies and the rinse runs
    Tap(g, "backButton");  // twice
    WaitScene(g, 0, 15000);
    EXPECT_EQ(Diamond(g), 105);
    EXPECT_EQ(Record(g)["firstBath"], true);
    EXPECT_EQ(Record(g)["count"], 0);
}

TEST(BathPlay, AVideoWatchedAfterTheLevelWasLeftPaysOnceWhereThePlayerIs) {
    GameDriver g;
    g.Ok({{"cmd", "ads"}, {"sdk", "start"}});
    PastLoading(g);
    Step(g, 5);  // the ad units load
    PlayBathToEndPopup(g);
    Wait(g, 1.2);
    Tap(g, "End/RvButton");
    ASSERT_EQ(g.Ok({{"cmd", "ads"}})["showing"], "rv");
    Tap(g, "backButton");  // the player leaves while the video plays
    WaitScene(g, 0, 10);
    const int before = Diamond(g);
    g.Ok({{"cmd", "ads"}, {"finish", "reward"}});
    Step(g, 2);
    EXPECT_EQ(Diamond(g), before + 100);
    EXPECT_EQ(State(g)["scene"], 0) << "no scene change for it";
    const Json file = g.Ok({{"cmd", "file"}, {"name", "files/GameData.json"}});
    EXPECT_NE(file["text"].get<std::string>().find("\"diamond\":" + std::to_string(before + 100)), std::string::npos)
        << file["text"];
}

}  // namespace
