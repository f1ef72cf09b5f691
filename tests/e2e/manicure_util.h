// Helpers of the manicure's end-to-end tests: playing each step of the nail salon as a player does,
// through the automation driver only (taps, drags, finds).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "tests/e2e/hub_util.h"

namespace manicure_e2e {

using e2e::GameDriver;
using e2e::Json;
using namespace hub_e2e;

inline bool Active(GameDriver& g, const std::string& name) {
    const Json f = Find(g, name);
    return f["found"].get<bool>() && f["activeInHierarchy"].get<bool>();
}
inline Json WaitActive(GameDriver& g, const std::string& name, double timeout = 5) {
    return g.Ok({{"cmd", "wait_until"}, {"name", name}, {"check", {{"active", true}}}, {"timeout", timeout}});
}
inline int ManicureStep(GameDriver& g) {
    return Find(g, "ManicureManager")["components"]["ManicureManager"]["step"].get<int>();
}
inline double Progress(GameDriver& g, const std::string& layer) {
    return Find(g, layer)["components"]["ScratchLayer"]["progress"].get<double>();
}

// A zigzag over a screen rect [x0, y0, x1, y1], as a finger rubbing it.
inline std::vector<std::vector<double>> Zigzag(const Json& rect, double step) {
    const double x0 = rect[0], y0 = rect[1], x1 = rect[2], y1 = rect[3];
    std::vector<std::vector<double>> pts;
    int row = 0;
    for (double y = y1 - step / 2; y >= y0; y -= step, ++row) {
        pts.push_back({row % 2 ? x1 : x0, y});
        pts.push_back({row % 2 ? x0 : x1, y});
    }
    return pts;
}

// Rubs nail `i` (1..5) with whatever tool is out: a zigzag over its meter.
inline void RubNail(GameDriver& g, int i) {
    const Json f = Find(g, "OrganNail" + std::to_string(i));
    g.Ok({{"cmd", "drag"}, {"points", Zigzag(f["rect"], 22)}, {"frames_per_point", 2}});
}
// Rubs the nails named until the next button shows (a few passes at most).
inline void RubNails(GameDriver& g, std::vector<int> nails = {1, 2, 3, 4, 5}) {
    for (int pass = 0; pass < 3 && !Active(g, "nextButton"); ++pass)
        for (int i : nails) RubNail(g, i);
}

inline void ClickNext(GameDriver& g) {
    WaitActive(g, "nextButton", 3);
    Tap(g, "nextButton");
    Wait(g, 0.15);
}

// From the hub into the salon, past the fade in.
inline void EnterSalon(GameDriver& g) {
    Tap(g, "ManicureBuilding");
    WaitScene(g, 1);
    Wait(g, 1.2);
}

// The five care steps (water, file, clip, wipe, gel): each needs every nail rubbed again.
inline void CareSteps(GameDriver& g) {
    for (const char* tool : {"水刷", "锉刀", "指甲剪", "湿巾", "凝胶"}) {
        WaitActive(g, tool, 2);
        Wait(g, 0.1);
        RubNails(g);
        ASSERT_TRUE(Active(g, "nextButton")) << "rubbing the five nails with " << tool << " did not finish the step";
        ClickNext(g);
    }
}
inline void TapPieces(GameDriver& g) {
    WaitActive(g, "甲片set", 2);
    for (int i = 1; i <= 5; ++i) Tap(g, "移动甲片" + std::to_string(i));
    Wait(g, 0.6);
}
// Paints every nail in the colour of `bottle`.
inline void Paint(GameDriver& g, const std::string& bottle) {
    WaitActive(g, "指甲油", 2);
    Tap(g, bottle);
    for (int i = 1; i <= 5; ++i) RubNail(g, i);
}

// Unlocks the video design `item` (the click owns it) and wears it (a press held past the check).
inline void WearVideoDesign(GameDriver& g, const std::string& item) {
    Tap(g, item);  // locked: the click unlocks it and asks for a video
    Step(g, 2);
    if (!g.Ok({{"cmd", "ads"}})["showing"].is_null()) g.Ok({{"cmd", "ads"}, {"finish", "close"}});
    Wait(g, 0.3);
    Tap(g, item);  // owned: the press wears it 0.2 s later
    Wait(g, 0.3);
}

// One whole manicure from the hub; leaves the game on the popup "End" with the finish button shown.
// `atStep` (when set) is called once each part of the level is done, with its name.
inline void PlayToEndPopup(GameDriver& g, const std::string& bottle, const std::string& design,
                           const std::function<void(const std::string&)>& atStep = {}) {
    auto at = [&](const char* step) {
        if (atStep) atStep(step);
    };
    EnterSalon(g);
    at("salon");
    CareSteps(g);
    at("care");
    TapPieces(g);
    at("pieces");
    ClickNext(g);
    Paint(g, bottle);
    at("polish");
    ClickNext(g);
    WaitActive(g, "nailChoice", 2);
    WearVideoDesign(g, design);
    at("design");
    ClickNext(g);
    WaitActive(g, "Record", 3);
    at("record");
    ClickNext(g);
    ASSERT_EQ(State(g)["popups"], Json::array({"End"}));
    WaitActive(g, "nextButton", 3);
}

}  // namespace manicure_e2e
