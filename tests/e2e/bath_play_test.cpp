// The bath played end to end as a player plays it, through the automation driver only: from the hub's
// bath house through every step to the popup "End" and back to the hub; then a second bath (the extra
// interstitial) and a third one whose video is watched to the end.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/e2e/driver.h"
#include "tests/e2e/hub_util.h"

namespace {

using e2e::GameDriver;
using e2e::Json;
using namespace hub_e2e;

bool Active(GameDriver& g, const std::string& name) { return Find(g, name)["activeInHierarchy"].get<bool>(); }

Json WaitActive(GameDriver& g, const std::string& name, double timeout = 5) {
    return g.Ok({{"cmd", "wait_until"}, {"name", name}, {"check", {{"active", true}}}, {"timeout", timeout}});
}

// A zigzag over a screen rect, as a finger scrubbing it.
std::vector<std::vector<double>> Zigzag(double x0, double y0, double x1, double y1, double rowStep) {
    std::vector<std::vector<double>> pts;
    int row = 0;
    for (double y = y1; y >= y0; y -= rowStep, ++row) {
        pts.push_back({row % 2 ? x1 : x0, y});
        pts.push_back({row % 2 ? x0 : x1, y});
    }
    return pts;
}

// Scrubs around an object's screen point (half-sizes hw, hh in pixels) until the next button shows.
void ScrubUntilNext(GameDriver& g, const std::string& object, double hw, double hh, double rowStep, int framesPerPoint) {
    const Json f = Find(g, object);
    const double cx = f["screen"][0], cy = f["screen"][1];
    for (int attempt = 0; attempt < 4 && !Active(g, "nextButton"); ++attempt)
        g.Ok({{"cmd", "drag"}, {"points", Zigzag(cx - hw, cy - hh, cx + hw, cy + hh, rowStep)},
              {"frames_per_point", framesPerPoint}});
    ASSERT_TRUE(Active(g, "nextButton")) << "scrubbing " << object << " did not finish the step";
}

std::vector<Json> Events(GameDriver& g, size_t since) {
    const Json r = g.Ok({{"cmd", "events"}, {"since", since}});
    return {r["events"].begin(), r["events"].end()};
}
size_t EventsNext(GameDriver& g) { return g.Ok({{"cmd", "events"}, {"since", 1 << 30}})["next"].get<size_t>(); }

// One whole bath from the hub; leaves the game on the popup "End" with the finish button shown.
void PlayBathToEndPopup(GameDriver& g) {
    Tap(g, "BathBuilding");
    WaitScene(g, 2, 15000);
    Wait(g, 1.2);  // the fade in

    // Step 0: tap the ball, it fills with foam; then scrub the body with it.
    Tap(g, "Ball");
    Wait(g, 1.1);
    ScrubUntilNext(g, "泡沫", 270, 115, 55, 4);
    Tap(g, "nextButton");

    // Step 2: two seconds of rinsing, then the dryer; blow over the hair until it is dry.
    WaitActive(g, "吹风机", 3);
    const Json hair = Find(g, "HairCheck");
    const double hx = hair["screen"][0], hy = hair["screen"][1];
    g.Ok({{"cmd", "press"}, {"x", hx}, {"y", hy + 200}});
    for (int i = 0; i < 60 && !Active(g, "nextButton"); ++i) {
        g.Ok({{"cmd", "move"}, {"x", hx + (i % 2 ? 120 : -120)}, {"y", hy + 200 - (i % 6) * 40}});
        Step(g, 2);
    }
    g.Ok({{"cmd", "release"}});
    ASSERT_TRUE(Active(g, "nextButton"));
    Tap(g, "nextButton");

    // Step 3: the headscarf is on; tap the mask, it flies onto the face.
    WaitActive(g, "mask", 2);
    Wait(g, 0.3);
    Tap(g, "mask");
    WaitActive(g, "nextButton", 3);
    Tap(g, "nextButton");

    // Step 4: smooth the wrinkles with the beauty device.
    WaitActive(g, "美容仪", 2);
    Wait(g, 0.2);
    ScrubUntilNext(g, "面膜褶皱", 130, 140, 30, 3);
    Tap(g, "nextButton");

    // Step 5: the mask dissolves into the photograph.
    WaitActive(g, "Record", 4);
    WaitActive(g, "nextButton", 2);
    Tap(g, "nextButton");

    // Step 6: the popup "End"; a second later the finish button.
    ASSERT_EQ(State(g)["popups"], Json::array({"End"}));
    WaitActive(g, "nextButton", 3);
}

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

}  // namespace
