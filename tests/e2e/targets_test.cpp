// Every button and tap area is big enough for a small finger: at least 48 dp, which is 144 px on the
// 1080-wide screen the game is drawn for (96 px at 720 wide). Walked through the automation driver on
// every scene, on the hub's popups and on the bath's record view and popup "End", at 1080 x 1920 and
// 720 x 1280, from the screen rects automation reports.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "tests/e2e/bath_util.h"
#include "tests/e2e/driver.h"
#include "tests/e2e/hub_util.h"

namespace {

using e2e::GameDriver;
using e2e::Json;
using namespace hub_e2e;

using Screen = ScreenSize;

class Targets {
public:
    Targets(GameDriver& g, Screen s) : g_(g), min_(144.0 * s.w / 1080.0) {}

    // One element by its record: too small is a fault naming where and what.
    void Check(const std::string& where, const Json& rec) {
        if (!rec.value("found", true) || !rec["activeInHierarchy"].get<bool>() || !rec.contains("rect")) return;
        const double w = rec["rect"][2].get<double>() - rec["rect"][0].get<double>();
        const double h = rec["rect"][3].get<double>() - rec["rect"][1].get<double>();
        ++checked_;
        if (w + 0.5 < min_ || h + 0.5 < min_)
            faults_.push_back(where + ": " + rec["path"].dump() + " is " + std::to_string(int(w)) + " x " +
                              std::to_string(int(h)) + " px");
    }
    // Every button, toggle and (non-trigger) collider of the active scene, popups included.
    void Scene(const std::string& where) {
        for (const char* type : {"Button", "Toggle"})
            for (const Json& rec : g_.Ok({{"cmd", "query"}, {"component", type}})["objects"]) {
                const Json& c = rec["components"][type];
                if (c.value("interactable", true) && c.value("enabled", true)) Check(where, rec);
            }
        for (const char* type : {"BoxCollider2D", "CircleCollider2D", "PolygonCollider2D"})
            for (const Json& rec : g_.Ok({{"cmd", "query"}, {"component", type}})["objects"]) {
                const Json& c = rec["components"][type];
                if (!c.value("isTrigger", false) && c.value("enabled", true)) Check(where, rec);
            }
    }
    void Named(const std::string& where, const std::string& name) { Check(where, Find(g_, name)); }

    int checked() const { return checked_; }
    const std::vector<std::string>& faults() const { return faults_; }

private:
    GameDriver& g_;
    double min_;
    int checked_ = 0;
    std::vector<std::string> faults_;
};

// Past the loading view once its start button has slid in (on a small screen it is still moving at
// the first frame).
void StartGame(GameDriver& g) {
    Step(g, 60);
    Tap(g, "StartButton");
    Step(g, 20);
}

std::string Report(const std::vector<std::string>& faults) {
    std::string r;
    for (auto& f : faults) r += f + "\n";
    return r;
}

class TargetSizes : public ::testing::TestWithParam<Screen> {};

TEST_P(TargetSizes, EveryButtonAndTapAreaIsAFingerWide) {
    const Screen s = GetParam();
    GameDriver g(s.Config());
    Targets t(g, s);
    Step(g, 60);
    t.Named("loading view", "StartButton");
    StartGame(g);
    Wait(g, 1);
    t.Scene("hub");
    t.Named("top bar", "setting");
    t.Named("top bar", "addDiamond");
    for (const char* opener : {"setting", "addDiamond"}) {
        Tap(g, opener);
        Wait(g, 0.6);
        t.Scene(std::string("hub popup of ") + opener);
        Tap(g, "CloseButton");
        Wait(g, 0.6);
    }
    Tap(g, "Book");  // the photo album
    Wait(g, 0.6);
    t.Scene("hub, photo album");

    // Each scene as the hub's buildings open it.
    struct Door {
        const char* building;
        int scene;
    };
    for (const Door& d : {Door{"ManicureBuilding", 1}, Door{"MakeUpBuilding", 4}, Door{"DressingBuilding", 3},
                          Door{"PetBuilding", 5}, Door{"StoryBubble0", 6}}) {
        OpenAfterRestart(g, d.building, d.scene);
        t.Scene(std::string("scene ") + std::to_string(d.scene) + " (" + d.building + ")");
        t.Named("top bar", "setting");
    }

    // The bath, its steps' tap areas as they come, its record view and popup "End".
    g.Ok({{"cmd", "restart"}});
    StartGame(g);
    Wait(g, 0.5);
    Tap(g, "BathBuilding");
    WaitScene(g, 2, 15000);
    Wait(g, 1.2);
    t.Scene("bath, first step");
    g.Ok({{"cmd", "restart"}});
    StartGame(g);
    Wait(g, 0.5);
    // GT_SHOTS=<folder> also keeps a picture of every step (for contact sheets).
    const char* shots = std::getenv("GT_SHOTS");
    auto shot = [&](const std::string& step) {
        if (shots)
            g.Ok({{"cmd", "screenshot"},
                  {"path", std::string(shots) + "/bath_" + std::to_string(s.w) + "_" + step + ".png"}});
    };
    bath_e2e::PlayBathToEndPopup(g, s.w / 1080.0, [&](const std::string& step) {
        t.Scene("bath, step " + step);
        shot(step);
    });
    t.Scene("bath, popup End");
    shot("end");

    EXPECT_GT(t.checked(), 30);
    EXPECT_TRUE(t.faults().empty()) << "at " << s.w << " x " << s.h << ", smaller than a finger:\n" << Report(t.faults());
}

INSTANTIATE_TEST_SUITE_P(Screens, TargetSizes, ::testing::Values(Screen{1080, 1920}, Screen{720, 1280}),
                         [](const auto& info) { return info.param.Name(); });

}  // namespace
