// The make-up salon played end to end as a player plays it, through the automation driver only: from the
// hub's salon through every step (shave, serum, wipe, foundation, brows, eye shadow and highlighter,
// eyeliner, blush, lipstick, lashes, gloss), the photograph and the popup "End", back to the hub; then a
// second make-up that starts with the first one's brows and lipstick on her face and ends with the extra
// interstitial. Also what a child does: double taps, restart and back at every step, a drag off the screen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/png.h"
#include "tests/e2e/driver.h"
#include "tests/e2e/hub_util.h"
#include "tests/e2e/makeup_util.h"

namespace {

using e2e::GameDriver;
using e2e::Json;
using namespace hub_e2e;
using namespace makeup_e2e;

std::vector<Json> Events(GameDriver& g, size_t since) {
    const Json r = g.Ok({{"cmd", "events"}, {"since", since}});
    return {r["events"].begin(), r["events"].end()};
}
size_t EventsNext(GameDriver& g) { return g.Ok({{"cmd", "events"}, {"since", 1 << 30}})["next"].get<size_t>(); }

// The screen's pixel at a point, from a screenshot.
std::array<int, 3> Pixel(GameDriver& g, const std::vector<double>& p) {
    const std::string path = g.root().str() + "/probe.png";
    g.Ok({{"cmd", "screenshot"}, {"path", path}});
    engine::Image img;
    EXPECT_TRUE(engine::ReadPngFile(path, img, nullptr, 3));
    const int x = int(p[0]), y = img.height - 1 - int(p[1]);
    const uint8_t* px = img.At(x, y);
    return {px[0], px[1], px[2]};
}
bool Close(std::array<int, 3> a, std::array<int, 3> b, int tol = 24) {
    for (int i = 0; i < 3; ++i)
        if (std::abs(a[i] - b[i]) > tol) return false;
    return true;
}
std::array<int, 3> ColorOf(GameDriver& g, const std::string& name) {
    const Json c = Find(g, name)["components"]["SpriteRenderer"]["color"];
    return {int(c[0].get<double>() * 255 + 0.5), int(c[1].get<double>() * 255 + 0.5), int(c[2].get<double>() * 255 + 0.5)};
}

TEST(MakeUpPlay, AFirstMakeUpFromTheHubToTheFinishAndBack) {
    GameDriver g;
    PastLoading(g);
    const size_t ev0 = EventsNext(g);
    PlayToEndPopup(g);
    Wait(g, 1.2);  // the last coin lands
    Tap(g, "nextButton");  // finish: +50
    WaitScene(g, 0);

    const Json record = Record(g);
    EXPECT_EQ(record["diamond"], 100 + 12 * 5 + 50);
    EXPECT_EQ(record["count"], 1);
    EXPECT_EQ(record["firstMakeUp"], false);
    EXPECT_EQ(record["isteachMakeUp"], true);
    const Json stored = Json::parse(g.Ok({{"cmd", "prefs"}})["prefs"]["data"].get<std::string>());
    EXPECT_EQ(stored["diamond"], 210);
    EXPECT_EQ(stored["firstMakeUp"], false);

    std::vector<std::pair<std::string, std::string>> got;
    for (const Json& e : Events(g, ev0)) {
        const std::string name = e["name"];
        got.push_back({name, e["values"][name].get<std::string>()});
    }
    std::vector<std::pair<std::string, std::string>> want = {{"Level Start", "level : 1 Count:0"},
                                                             {"SubUI Enter", "level : 1 Count:0 Cname:MakeUp"}};
    for (int i = 2; i <= 11; ++i)
        want.push_back({"SubUI Progress", "level : 1 Count:0 Cname:MakeUp Progress:lv" + std::to_string(i)});
    EXPECT_EQ(got, want);

    for (const char* picture : {"眉毛", "野生眉", "眼影", "高光", "眼线", "口红"}) {
        const Json f = g.Ok({{"cmd", "file"}, {"name", std::string("files") + picture}});
        EXPECT_TRUE(f["exists"].get<bool>()) << picture;
        EXPECT_EQ(f["png"]["channels"], 4) << picture;
        EXPECT_EQ(f["png"]["width"], 512) << picture;
    }
    const Json shot = g.Ok({{"cmd", "file"}, {"name", "files/ScreenShot.png"}});
    EXPECT_EQ(shot["png"]["width"], 1920);
    EXPECT_EQ(shot["png"]["height"], 1080);
    EXPECT_EQ(State(g)["scene"], 0);
    for (const char* s : {"bgmMakeup", "pluck-my-eyebrows", "eyebrows", "eyeshadows", "apply-eyeliner", "lipstick"}) {
        bool heard = false;
        for (const Json& p : g.Ok({{"cmd", "sounds"}})["played"]) heard |= p["name"] == s;
        EXPECT_TRUE(heard) << s;
    }
}

TEST(MakeUpPlay, TheSecondMakeUpWearsTheFirstOnesMakeUpAndEndsWithTheExtraInterstitial) {
    GameDriver g;
    g.Ok({{"cmd", "ads"}, {"sdk", "start"}});
    PastLoading(g);
    Step(g, 5);  // the ad units load

    // A fresh face first: what the brows and lips look like before any make-up.
    Tap(g, "MakeUpBuilding");
    WaitScene(g, 4);
    Wait(g, 1.2);
    ScrubUntilNext(g, "乱眉", 0.05, 5);
    const std::vector<double> browPoint = RectOf(g, "眉毛").At(kBrowU, kBrowV);
    const std::vector<double> lipPoint = RectOf(g, "口红").At(kLipsU, kLipsV);
    const auto bareBrow = Pixel(g, browPoint);
    const auto bareLips = Pixel(g, lipPoint);
    Tap(g, "backButton");
    WaitScene(g, 0);
    Wait(g, 1.5);

    PlayToEndPopup(g);
    const auto browInk = ColorOf(g, "browPan1");
    const auto lipInk = ColorOf(g, "口红setPen0");
    Wait(g, 1.2);
    Tap(g, "nextButton");
    WaitScene(g, 0);
    Wait(g, 1.5);

    // The second visit: last visit's lipstick shows at once; the brows drawn last time show once the
    // wild brows are shaved.
    const size_t ev1 = EventsNext(g);
    Tap(g, "MakeUpBuilding");
    WaitScene(g, 4);
    Wait(g, 1.2);
    const auto lipsNow = Pixel(g, lipPoint);
    EXPECT_TRUE(Close(lipsNow, lipInk)) << lipsNow[0] << "," << lipsNow[1] << "," << lipsNow[2];
    EXPECT_FALSE(Close(bareLips, lipInk, 12));
    ScrubUntilNext(g, "乱眉", 0.05, 5);
    const auto browNow = Pixel(g, browPoint);
    EXPECT_TRUE(Close(browNow, browInk)) << browNow[0] << "," << browNow[1] << "," << browNow[2];
    EXPECT_FALSE(Close(bareBrow, browInk, 12));
    Tap(g, "backButton");
    WaitScene(g, 0);
    Wait(g, 1.5);

    PlayToEndPopup(g);
    int adInt = 0;
    for (const Json& e : Events(g, ev1)) adInt += e["name"] == "Show Ad Int";
    EXPECT_EQ(adInt, 1);
    EXPECT_EQ(g.Ok({{"cmd", "ads"}})["showing"], "extra");
    g.Ok({{"cmd", "ads"}, {"finish", "close"}});
    Wait(g, 1.2);
    const int before = Diamond(g);
    Tap(g, "nextButton");
    WaitScene(g, 0);
    EXPECT_EQ(Diamond(g), before + 50);
    EXPECT_EQ(Record(g)["count"], 2);
}

// ---- what a child does -------------------------------------------------------------------------------

TEST(MakeUpPlay, DoubleTapsRestartsAndDragsOffTheScreenNeverPayTwiceOrTrap) {
    GameDriver g;
    PastLoading(g);
    Tap(g, "MakeUpBuilding");
    WaitScene(g, 4);
    Wait(g, 1.2);
    const int start = Diamond(g);

    Tap(g, "restartButton");  // step 0: nothing happens
    EXPECT_EQ(LevelStep(g), 0);
    // The razor dragged off the screen and back does not get stuck.
    Drag(g, {{540, 900}, {-200, 900}, {540, -300}, {1400, 2400}});
    Wait(g, 1.2);
    EXPECT_TRUE(Active(g, "挂眉刀"));

    ScrubUntilNext(g, "乱眉", 0.05, 5);
    Tap(g, "nextButton");
    Tap(g, "nextButton");  // within the 0.1 s before it hides
    EXPECT_EQ(LevelStep(g), 1);
    Wait(g, 1.3);
    EXPECT_EQ(Diamond(g), start + 5) << "one coin for one step";

    // Back one step and forward again: the shave is undone, so the next button waits for it.
    Tap(g, "restartButton");
    EXPECT_EQ(LevelStep(g), 0);
    Step(g, 2);
    EXPECT_FALSE(Active(g, "nextButton")) << "the messy brows are back";
    ScrubUntilNext(g, "乱眉", 0.05, 5);
    Next(g, 1);
    Wait(g, 1.2);
    EXPECT_EQ(Diamond(g), start + 10) << "the step done again pays again";

    // Back leaves at once and keeps what was earned.
    Tap(g, "backButton");
    Tap(g, "backButton");
    WaitScene(g, 0);
    EXPECT_EQ(Diamond(g), start + 10);
}

}  // namespace
