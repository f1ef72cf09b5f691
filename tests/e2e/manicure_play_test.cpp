// The manicure played end to end as a player plays it, through the automation driver only: from the hub's
// nail salon through every step (water, file, clip, wipe, gel, the nail pieces, the polish, a design) to
// the photograph, the popup "End" and back to the hub; then a second manicure, which shows the extra
// interstitial and brings back the first visit's polish and design.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/render/png.h"
#include "tests/e2e/manicure_util.h"

namespace {

using namespace manicure_e2e;

std::vector<Json> Events(GameDriver& g, size_t since) {
    const Json r = g.Ok({{"cmd", "events"}, {"since", since}});
    return {r["events"].begin(), r["events"].end()};
}
size_t EventsNext(GameDriver& g) { return g.Ok({{"cmd", "events"}, {"since", 1 << 30}})["next"].get<size_t>(); }

// A screen pixel of a fresh screenshot.
std::vector<int> ScreenPixel(GameDriver& g, int x, int y) {
    const std::string path = g.root().str() + "/probe.png";
    g.Ok({{"cmd", "screenshot"}, {"path", path}});
    engine::Image img;
    std::string error;
    EXPECT_TRUE(engine::ReadPngFile(path, img, &error, 3)) << error;
    const uint8_t* p = img.At(x, img.height - 1 - y);  // automation's y is up
    return {p[0], p[1], p[2]};
}

TEST(ManicurePlay, AFirstManicureFromTheHubToTheFinishAndBack) {
    GameDriver g;
    PastLoading(g);
    const size_t ev0 = EventsNext(g);
    PlayToEndPopup(g, "bottle_blue", "爱心甲");
    ASSERT_FALSE(HasFatalFailure());
    Wait(g, 1.2);  // the last coin lands
    Tap(g, "nextButton");  // finish: +50
    WaitScene(g, 0);

    const Json record = Record(g);
    EXPECT_EQ(record["diamond"], 100 + 9 * 5 + 50);
    EXPECT_EQ(record["count"], 1);
    EXPECT_EQ(record["firstManicure"], false);
    EXPECT_EQ(record["美甲all"], "爱心甲");
    const Json stored = Json::parse(g.Ok({{"cmd", "prefs"}})["prefs"]["data"].get<std::string>());
    EXPECT_EQ(stored["diamond"], 195);
    EXPECT_EQ(stored["美甲all"], "爱心甲");

    std::vector<std::pair<std::string, std::string>> got;
    for (const Json& e : Events(g, ev0)) {
        const std::string name = e["name"];
        if (name == "Rv Button") continue;  // not sent by this level
        got.push_back({name, e["values"][name].get<std::string>()});
    }
    std::vector<std::pair<std::string, std::string>> want = {
        {"Level Start", "level : 1 Count:0"},
        {"SubUI Enter", "level : 1 Count:0 Cname:Manicure"},
    };
    for (int lv = 2; lv <= 9; ++lv)
        want.push_back({"SubUI Progress", "level : 1 Count:0 Cname:Manicure Progress:lv" + std::to_string(lv)});
    EXPECT_EQ(got, want);

    const Json picture = g.Ok({{"cmd", "file"}, {"name", "files美甲"}});
    ASSERT_TRUE(picture["exists"].get<bool>());
    EXPECT_EQ(picture["png"]["width"], 512);
    EXPECT_EQ(picture["png"]["height"], 512);
    const Json shot = g.Ok({{"cmd", "file"}, {"name", "files/ScreenShot.png"}});
    EXPECT_EQ(shot["png"]["width"], 1920);
    EXPECT_EQ(shot["png"]["height"], 1080);
    EXPECT_EQ(State(g)["scene"], 0);

    // The salon's music, each tool's working sound, the pieces' click and the coins.
    std::vector<std::string> heard;
    for (const Json& s : g.Ok({{"cmd", "sounds"}})["played"]) heard.push_back(s["name"]);
    for (const char* name : {"bgmManicure", "Wet-brush", "nail-file", "nail-clip", "scrub", "nail-glue", "nails Click",
                             "Completed", "Earnings_Coins"})
        EXPECT_NE(std::find(heard.begin(), heard.end(), name), heard.end()) << name;
}

TEST(ManicurePlay, ASecondManicureShowsTheInterstitialAndTheFirstVisitsPolishAndDesign) {
    GameDriver g;
    g.Ok({{"cmd", "ads"}, {"sdk", "start"}});
    PastLoading(g);
    Step(g, 5);
    PlayToEndPopup(g, "bottle_blue", "爱心甲");
    ASSERT_FALSE(HasFatalFailure());
    Wait(g, 1.2);
    Tap(g, "nextButton");
    WaitScene(g, 0);
    Wait(g, 1.5);

    const size_t ev1 = EventsNext(g);
    EnterSalon(g);
    CareSteps(g);
    TapPieces(g);
    ClickNext(g);
    // The painting step brings back the blue of the first visit on the middle nail.
    const Json nail = Find(g, "OrganNail3");
    const int x = int((nail["rect"][0].get<double>() + nail["rect"][2].get<double>()) / 2);
    const int y = int((nail["rect"][1].get<double>() + nail["rect"][3].get<double>()) / 2);
    const std::vector<int> px = ScreenPixel(g, x, y);
    EXPECT_LT(px[0], 140) << px[0] << "," << px[1] << "," << px[2];
    EXPECT_GT(px[2], 180) << "the first visit's blue polish";
    ClickNext(g);
    WaitActive(g, "nailChoice", 2);
    EXPECT_TRUE(Active(g, "美甲allTransForm/爱心甲")) << "and its design";
    ClickNext(g);
    WaitActive(g, "Record", 3);
    ClickNext(g);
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

}  // namespace
