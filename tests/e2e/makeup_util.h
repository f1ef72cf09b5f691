// Playing the make-up salon through the automation driver as a finger would: strokes and scrubs over
// the rects automation reports, so the same play works on every screen size.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "tests/e2e/driver.h"
#include "tests/e2e/hub_util.h"

namespace makeup_e2e {

using e2e::GameDriver;
using e2e::Json;
using namespace hub_e2e;

using Points = std::vector<std::vector<double>>;

inline bool Active(GameDriver& g, const std::string& name) { return Find(g, name)["activeInHierarchy"].get<bool>(); }
inline int LevelStep(GameDriver& g) { return Find(g, "MakeUpManager")["components"]["MakeUpManager"]["step"].get<int>(); }

inline void WaitActive(GameDriver& g, const std::string& name, double timeout = 5) {
    g.Ok({{"cmd", "wait_until"}, {"name", name}, {"check", {{"active", true}}}, {"timeout", timeout}});
}

// A point of an object's screen rect: (u, v) from its left and from its top, 0..1.
struct Box {
    double x0, y0, x1, y1;
    std::vector<double> At(double u, double v) const { return {x0 + u * (x1 - x0), y1 - v * (y1 - y0)}; }
};
inline Box RectOf(GameDriver& g, const std::string& name) {
    const Json r = Find(g, name)["rect"];
    return {r[0].get<double>(), r[1].get<double>(), r[2].get<double>(), r[3].get<double>()};
}
inline std::vector<double> ScreenOf(GameDriver& g, const std::string& name) {
    const Json s = Find(g, name)["screen"];
    return {s[0].get<double>(), s[1].get<double>()};
}

// A zigzag over the middle of an object's rect, as a finger scrubbing it.
inline Points Zigzag(const Box& b, double margin, int rows) {
    Points pts;
    for (int r = 0; r <= rows; ++r) {
        const double v = margin + (1 - 2 * margin) * double(r) / rows;
        pts.push_back(b.At(r % 2 ? 1 - margin : margin, v));
        pts.push_back(b.At(r % 2 ? margin : 1 - margin, v));
    }
    return pts;
}

inline void Drag(GameDriver& g, const Points& pts, int framesPerPoint = 2) {
    g.Ok({{"cmd", "drag"}, {"points", pts}, {"frames_per_point", framesPerPoint}});
}

inline void ScrubUntilNext(GameDriver& g, const std::string& layer, double margin = 0.1, int rows = 8) {
    const Box b = RectOf(g, layer);
    for (int i = 0; i < 5 && !Active(g, "nextButton"); ++i) Drag(g, Zigzag(b, margin, rows));
    ASSERT_TRUE(Active(g, "nextButton")) << "scrubbing " << layer << " did not finish the step";
}

inline void Next(GameDriver& g, int expectStep) {
    WaitActive(g, "nextButton", 3);
    Tap(g, "nextButton");
    EXPECT_EQ(LevelStep(g), expectStep);
    Wait(g, 0.15);
}

// Strokes along the brows / lids / lips of her face, in each surface's own rect (u along, v down).
inline Points Along(const Box& b, double v, double u0, double u1, int n = 10) {
    Points pts;
    for (int i = 0; i <= n; ++i) pts.push_back(b.At(u0 + (u1 - u0) * i / n, v));
    return pts;
}
inline Points Then(Points a, const Points& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Where the brows and the lips are painted: the middle of the left brow's stroke, the middle of the lips.
inline constexpr double kBrowV = 0.57, kBrowU = 0.23;
inline constexpr double kLipsU = 0.5, kLipsV = 0.5;

// One whole make-up from the hub; leaves the game on the popup "End" with the finish button shown.
// `atStep` (when set) is called as each step begins, with its number.
inline void PlayToEndPopup(GameDriver& g, const std::function<void(int)>& atStep = {}) {
    auto at = [&](int step) {
        if (atStep) atStep(step);
    };
    Tap(g, "MakeUpBuilding");
    WaitScene(g, 4);
    Wait(g, 1.2);  // the fade in
    ASSERT_EQ(LevelStep(g), 0);
    at(0);

    ScrubUntilNext(g, "乱眉", 0.05, 5);  // the razor shaves the messy brows
    Next(g, 1);
    at(1);
    ScrubUntilNext(g, "精华");  // the dropper drips the serum on
    Next(g, 2);
    at(2);
    ScrubUntilNext(g, "精华");  // the wipe takes it off
    Next(g, 3);
    at(3);
    ScrubUntilNext(g, "问题肌肤", 0.05, 10);  // the foundation covers the problem skin
    Next(g, 4);
    at(4);

    // The brows: pick a brown on the brow palette, then draw both brows.
    const Box brows = RectOf(g, "眉毛");
    Drag(g, Then({ScreenOf(g, "browPan1")}, Then(Along(brows, kBrowV, 0.1, 0.37), Along(brows, kBrowV, 0.63, 0.9))));
    Drag(g, Then({ScreenOf(g, "browPan1")}, Along(brows, kBrowV - 0.1, 0.1, 0.37)));
    Next(g, 5);
    at(5);

    // Eye shadow on the lids from a pink pan, highlighter on the cheekbones from the pearl one.
    const Box lids = RectOf(g, "眼影");
    Drag(g, Then({ScreenOf(g, "shadowPan1")}, Then(Along(lids, 0.25, 0.08, 0.4), Along(lids, 0.25, 0.6, 0.92))));
    const Box high = RectOf(g, "高光");
    Drag(g, Then({ScreenOf(g, "shadowPan5")}, Then(Along(high, 0.5, 0.06, 0.26), Along(high, 0.5, 0.74, 0.94))));
    Next(g, 6);
    at(6);

    // The eyeliner: the black pen by its tip, along the upper lash lines.
    const Box liner = RectOf(g, "眼线");
    Drag(g, Then({ScreenOf(g, "眼线setPen0")}, Then(Along(liner, 0.45, 0.08, 0.36), Along(liner, 0.45, 0.64, 0.92))));
    Next(g, 7);
    at(7);

    ScrubUntilNext(g, "腮红", 0.12, 6);  // the blush brush
    Next(g, 8);
    at(8);

    // The lipstick: the first one by its tip, over the lips.
    const Box lips = RectOf(g, "口红");
    Drag(g, Then({ScreenOf(g, "口红setPen0")}, Zigzag(lips, 0.25, 4)));
    Next(g, 9);
    at(9);

    ScrubUntilNext(g, "眼线睫毛", 0.05, 6);  // the mascara
    Next(g, 10);
    at(10);
    ScrubUntilNext(g, "唇釉", 0.1, 6);  // the lip gloss
    Next(g, 11);
    at(11);

    WaitActive(g, "Record", 2);
    EXPECT_FALSE(Active(g, "restartButton")) << "no stepping back from the photograph";
    EXPECT_TRUE(Active(g, "backButton")) << "the way home stays reachable";
    Next(g, 12);
    at(12);
    ASSERT_EQ(State(g)["popups"], Json::array({"End"}));
    WaitActive(g, "nextButton", 3);  // a second later: the finish button
}

}  // namespace makeup_e2e
