// The top bar (coins, "+", the settings gear) stays over the screen's top edge on every shape of
// screen: on a tablet (4:3, wider than the game is drawn for), on the design's own 9:16 and on a tall
// 20:9 phone (where the bar moves down below a notch), nothing a scene shows for tapping or reading at
// its start lies under it. Walked through the automation driver on each scene as the hub's buildings
// open it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/e2e/driver.h"
#include "tests/e2e/hub_util.h"

namespace {

using e2e::GameDriver;
using e2e::Json;
using namespace hub_e2e;

using Screen = ScreenSize;

struct Rect {
    double x0, y0, x1, y1;
};

Rect RectOf(const Json& rec) {
    const Json& r = rec["rect"];
    return {r[0].get<double>(), r[1].get<double>(), r[2].get<double>(), r[3].get<double>()};
}

double Overlap(const Rect& a, const Rect& b) {
    const double w = std::min(a.x1, b.x1) - std::max(a.x0, b.x0);
    const double h = std::min(a.y1, b.y1) - std::max(a.y0, b.y0);
    return w > 0 && h > 0 ? w * h : 0;
}

bool Shown(const Json& rec) { return rec.value("found", true) && rec["activeInHierarchy"].get<bool>() && rec.contains("rect"); }

std::string PathOf(const Json& rec) {
    std::string p;
    for (const Json& n : rec["path"]) p += (p.empty() ? "" : "/") + n.get<std::string>();
    return p;
}

class TopBarClear : public ::testing::TestWithParam<Screen> {};

TEST_P(TopBarClear, NothingOfAScenesFirstScreenLiesUnderTheTopBar) {
    const Screen s = GetParam();
    GameDriver g(s.Config());
    // What is shown for reading besides the buttons: the boutique's list and its first tip.
    const std::vector<std::string> panels = {"WardrobePanel", "TeachTip"};
    std::vector<std::string> faults;
    int checked = 0;
    struct Door {
        const char* building;
        int scene;
    };
    for (const Door& d : {Door{"BathBuilding", 2}, Door{"ManicureBuilding", 1}, Door{"MakeUpBuilding", 4},
                          Door{"DressingBuilding", 3}, Door{"PetBuilding", 5}}) {
        OpenAfterRestart(g, d.building, d.scene);
        std::vector<Rect> bar;
        for (const char* n : {"CoinPanel", "addDiamond", "setting"}) {
            const Json rec = Find(g, n);
            ASSERT_TRUE(Shown(rec)) << n << " in scene " << d.scene;
            bar.push_back(RectOf(rec));
        }
        std::vector<Json> shown;
        for (const char* type : {"Button", "Toggle"})
            for (const Json& rec : g.Ok({{"cmd", "query"}, {"component", type}})["objects"]) shown.push_back(rec);
        for (const std::string& n : panels) shown.push_back(Find(g, n));
        for (const Json& rec : shown) {
            if (!Shown(rec)) continue;
            const std::string path = PathOf(rec);
            if (path.rfind("TopBarCanvas", 0) == 0) continue;  // the bar's own
            ++checked;
            const Rect r = RectOf(rec);
            for (const Rect& b : bar)
                if (Overlap(r, b) > 0.02 * (b.x1 - b.x0) * (b.y1 - b.y0))
                    faults.push_back("scene " + std::to_string(d.scene) + ": " + path + " lies under the top bar");
        }
    }
    EXPECT_GT(checked, 15);
    std::sort(faults.begin(), faults.end());
    faults.erase(std::unique(faults.begin(), faults.end()), faults.end());
    std::string report;
    for (const auto& f : faults) report += f + "\n";
    EXPECT_TRUE(faults.empty()) << "at " << s.w << " x " << s.h << ":\n" << report;
}

INSTANTIATE_TEST_SUITE_P(Screens, TopBarClear,
                         ::testing::Values(Screen{1536, 2048}, Screen{1080, 1920}, Screen{1080, 2400}),
                         [](const auto& info) { return info.param.Name(); });

}  // namespace
