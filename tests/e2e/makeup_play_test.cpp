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

namespace {

using e2e::GameDriver;
using e2e::Json;
using namespace hub_e2e;

using Points = std::vector<std::vector<double>>;

bool Active(GameDriver& g, const std::string& name) { return Find(g, name)["activeInHierarchy"].get<bool>(); }
int LevelStep(GameDriver& g) { return Find(g, "MakeUpManager")["components"]["MakeUpManager"]["step"].get<int>(); }

void WaitActive(GameDriver& g, const std::string& name, double timeout = 5) {
    g.Ok({{"cmd", "wait_until"}, {"name", name}, {"check", {{"active", true}}}, {"timeout", timeout}});
}

// A point of an object's screen rect: (u, v) from its left and from its top, 0..1.
struct Box {
    double x0, y0, x1, y1;
    std::vector<double> At(double u, double v) const { return {x0 + u * (x1 - x0), y1 - v * (y1 - y0)}; }
};
Box RectOf(GameDriver& g, const std::string& name) {
    const Json r = Find(g, name)["rect"];
    return {r[0].get<double>(), r[1].get<double>(), r[2].get<double>(), r[3].get<double>()};
}
std::vector<double> ScreenOf(GameDriver& g, const std::string& name) {
    const Json s = Find(g, name)["screen"];
    return {s[0].get<double>(), s[1].get<double>()};
}

// A zigzag over the middle of an object's rect, as a finger scrubbing it.
Points Zigzag(const Box& b, double margin, int rows) {
    Points pts;
    for (int r = 0; r <= rows; ++r) {
        const double v = margin + (1 - 2 * margin) * double(r) / rows;
        pts.push_back(b.At(r % 2 ? 1 - margin : margin, v));
        pts.push_back(b.At(r % 2 ? margin : 1 - margin, v));
    }
    return pts;
}

void Drag(GameDriver& g, const Points& pts, int framesPerPoint = 2) {
    g.Ok({{"cmd", "drag"}, {"points", pts}, {"frames_per_point", framesPerPoint}});
}

void ScrubUntilNext(GameDriver& g, const std::string& layer, double margin = 0.1, int rows = 8) {
    const Box b = RectOf(g, layer);
    for (int i = 0; i < 5 && !Active(g, "nextButton"); ++i) Drag(g, Zigzag(b, margin, rows));
    ASSERT_TRUE(Active(g, "nextButton")) << "scrubbing " << layer << " did not finish the step";
}

void Next(GameDriver& g, int expectStep) {
    WaitActive(g, "nextButton", 3);
    Tap(g, "nextButton");
    EXPECT_EQ(LevelStep(g), expectStep);
    Wait(g, 0.15);
}

// Strokes along the brows / lids / lips of her face, in each surface's own rect (u along, v down).
Points Along(const Box& b, double v, double u0, double u1, int n = 10) {
    Points pts;
    for (int i = 0; i <= n; ++i) pts.push_back(b.At(u0 + (u1 - u0) * i / n, v));
    return pts;
}
Points Then(Points a, const Points& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Where the brows and the lips are painted: the middle of the left brow's stroke, the middle of the lips.
constexpr double kBrowV = 0.57, kBrowU = 0.23;
constexpr double kLipsU = 0.5, kLipsV = 0.5;

void PlayToEndPopup(GameDriver& g) {
    Tap(g, "MakeUpBuilding");
    WaitScene(g, 4);
    Wait(g, 1.2);  // the fade in
    ASSERT_EQ(LevelStep(g), 0);

    ScrubUntilNext(g, "乱眉", 0.05, 5);  // the razor shaves the messy brows
    Next(g, 1);
    ScrubUntilNext(g, "精华");  // the dropper drips the serum on
    Next(g, 2);
    ScrubUntilNext(g, "精华");  // the wipe takes it off
    Next(g, 3);
    ScrubUntilNext(g, "问题肌肤", 0.05, 10);  // the foundation covers the problem skin
    Next(g, 4);

    // The brows: pick a brown on the brow palette, then draw both brows.
    const Box brows = RectOf(g, "眉毛");
    Drag(g, Then({ScreenOf(g, "browPan1")}, Then(Along(brows, kBrowV, 0.1, 0.37), Along(brows, kBrowV, 0.63, 0.9))));
    Drag(g, Then({ScreenOf(g, "browPan1")}, Along(brows, kBrowV - 0.1, 0.1, 0.37)));
    Next(g, 5);

    // Eye shadow on the lids from a pink pan, highlighter on the cheekbones from the pearl one.
    const Box lids = RectOf(g, "眼影");
    Drag(g, Then({ScreenOf(g, "shadowPan1")}, Then(Along(lids, 0.25, 0.08, 0.4), Along(lids, 0.25, 0.6, 0.92))));
    const Box high = RectOf(g, "高光");
    Drag(g, Then({ScreenOf(g, "shadowPan5")}, Then(Along(high, 0.5, 0.06, 0.26), Along(high, 0.5, 0.74, 0.94))));
    Next(g, 6);

    // The eyeliner: the black pen by its tip, along the upper lash lines.
    const Box liner = RectOf(g, "眼线");
    Drag(g, Then({ScreenOf(g, "眼线setPen0")}, Then(Along(liner, 0.45, 0.08, 0.36), Along(liner, 0.45, 0.64, 0.92))));
    Next(g, 7);

    ScrubUntilNext(g, "腮红", 0.12, 6);  // the blush brush
    Next(g, 8);

    // The lipstick: the first one by its tip, over the lips.
    const Box lips = RectOf(g, "口红");
    Drag(g, Then({ScreenOf(g, "口红setPen0")}, Zigzag(lips, 0.25, 4)));
    Next(g, 9);

    ScrubUntilNext(g, "眼线睫毛", 0.05, 6);  // the mascara
    Next(g, 10);
    ScrubUntilNext(g, "唇釉", 0.1, 6);  // the lip gloss
    Next(g, 11);

    WaitActive(g, "Record", 2);
    EXPECT_FALSE(Active(g, "restartButton")) << "no stepping back from the photograph";
    EXPECT_TRUE(Active(g, "backButton")) << "the way home stays reachable";
    Next(g, 12);
    ASSERT_EQ(State(g)["popups"], Json::array({"End"}));
    WaitActive(g, "nextButton", 3);  // a second later: the finish button
}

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
