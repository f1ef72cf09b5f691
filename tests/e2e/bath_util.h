// Helpers of the end-to-end tests that play the bath: scrubbing as a finger does, and one whole bath
// from the hub to the popup "End".
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/e2e/driver.h"
#include "tests/e2e/hub_util.h"

namespace bath_e2e {

using e2e::GameDriver;
using e2e::Json;
using namespace hub_e2e;

inline bool Active(GameDriver& g, const std::string& name) {
    return Find(g, name)["activeInHierarchy"].get<bool>();
}

inline Json WaitActive(GameDriver& g, const std::string& name, double timeout = 5) {
    return g.Ok({{"cmd", "wait_until"}, {"name", name}, {"check", {{"active", true}}}, {"timeout", timeout}});
}

// A zigzag over a screen rect, as a finger scrubbing it.
inline std::vector<std::vector<double>> Zigzag(double x0, double y0, double x1, double y1, double rowStep) {
    std::vector<std::vector<double>> pts;
    int row = 0;
    for (double y = y1; y >= y0; y -= rowStep, ++row) {
        pts.push_back({row % 2 ? x1 : x0, y});
        pts.push_back({row % 2 ? x0 : x1, y});
    }
    return pts;
}

// Scrubs around an object's screen point (half-sizes hw, hh in pixels) until the next button shows.
inline void ScrubUntilNext(GameDriver& g, const std::string& object, double hw, double hh, double rowStep,
                           int framesPerPoint) {
    const Json f = Find(g, object);
    const double cx = f["screen"][0], cy = f["screen"][1];
    for (int attempt = 0; attempt < 4 && !Active(g, "nextButton"); ++attempt)
        g.Ok({{"cmd", "drag"},
              {"points", Zigzag(cx - hw, cy - hh, cx + hw, cy + hh, rowStep)},
              {"frames_per_point", framesPerPoint}});
    ASSERT_TRUE(Active(g, "nextButton")) << "scrubbing " << object << " did not finish the step";
}

// One whole bath from the hub; leaves the game on the popup "End" with the finish button shown.
// `px`: screen pixels per pixel of the 1080-wide screen the strokes are measured for. `atStep` (if set)
// is called as each step's tool or tap area is ready, with the step's name; `tapWith` (if set) makes
// every tap instead of tap_object, given the name of what to tap.
inline void PlayBathToEndPopup(GameDriver& g, double px = 1,
                               const std::function<void(const std::string&)>& atStep = {},
                               const std::function<void(const std::string&)>& tapWith = {}) {
    auto at = [&](const char* step) {
        if (atStep) atStep(step);
    };
    auto tap = [&](const char* name) {
        if (tapWith)
            tapWith(name);
        else
            Tap(g, name);
    };
    tap("BathBuilding");
    WaitScene(g, 2, 15000);
    Wait(g, 1.2);  // the fade in

    // Step 0: tap the ball, it fills with foam; then scrub the body with it.
    at("ball");
    tap("Ball");
    Wait(g, 1.1);
    ScrubUntilNext(g, "泡沫", 270 * px, 115 * px, 55 * px, 4);
    tap("nextButton");

    // Step 2: two seconds of rinsing, then the dryer; blow over the hair until it is dry.
    WaitActive(g, "吹风机", 3);
    at("dryer");
    const Json hair = Find(g, "HairCheck");
    const double hx = hair["screen"][0], hy = hair["screen"][1];
    g.Ok({{"cmd", "press"}, {"x", hx}, {"y", hy + 200 * px}});
    for (int i = 0; i < 60 && !Active(g, "nextButton"); ++i) {
        g.Ok({{"cmd", "move"}, {"x", hx + (i % 2 ? 120 : -120) * px}, {"y", hy + (200 - (i % 6) * 40) * px}});
        Step(g, 2);
    }
    g.Ok({{"cmd", "release"}});
    ASSERT_TRUE(Active(g, "nextButton"));
    tap("nextButton");

    // Step 3: the headscarf is on; tap the mask, it flies onto the face.
    WaitActive(g, "mask", 2);
    Wait(g, 0.3);
    at("mask");
    tap("mask");
    WaitActive(g, "nextButton", 3);
    tap("nextButton");

    // Step 4: smooth the wrinkles with the beauty device.
    WaitActive(g, "美容仪", 2);
    Wait(g, 0.2);
    at("device");
    ScrubUntilNext(g, "面膜褶皱", 130 * px, 140 * px, 30 * px, 3);
    tap("nextButton");

    // Step 5: the mask dissolves into the photograph.
    WaitActive(g, "Record", 4);
    WaitActive(g, "nextButton", 2);
    at("record");
    tap("nextButton");

    // Step 6: the popup "End"; a second later the finish button.
    ASSERT_EQ(State(g)["popups"], Json::array({"End"}));
    WaitActive(g, "nextButton", 3);
}

}  // namespace bath_e2e
