// The step levels played to their finish on screens of other shapes than the design's 9:16: a tablet
// (4:3, wider) and a tall phone (20:9), through the automation driver as on the design's screen. Every
// tool, tap area and button must stay reachable where the screen puts it, and each level must pay and
// go home. GT_SHOTS=<folder> keeps a picture of every step (for contact sheets).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "tests/e2e/bath_util.h"
#include "tests/e2e/driver.h"
#include "tests/e2e/hub_util.h"
#include "tests/e2e/makeup_util.h"
#include "tests/e2e/manicure_util.h"

namespace {

using e2e::GameDriver;
using e2e::Json;

using Screen = hub_e2e::ScreenSize;

class ScreenShapes : public ::testing::TestWithParam<Screen> {
protected:
    void SetUp() override {
        const Screen s = GetParam();
        g_ = std::make_unique<GameDriver>(s.Config());
        hub_e2e::PastLoading(*g_);
    }
    GameDriver& g() { return *g_; }
    // Screen pixels per design pixel: the cameras keep the design's width on tall screens, its height on
    // wide ones.
    double Px() const {
        const Screen s = GetParam();
        return std::min(s.w / 1080.0, s.h / 1920.0);
    }
    std::function<void(const std::string&)> Shots(const std::string& level) {
        const char* dir = std::getenv("GT_SHOTS");
        if (!dir) return {};
        const Screen s = GetParam();
        const std::string prefix = std::string(dir) + "/" + level + "_" + s.Name() + "_";
        return [this, prefix](const std::string& step) { g().Ok({{"cmd", "screenshot"}, {"path", prefix + step + ".png"}}); };
    }
    // The finish of a level on its popup "End": it pays, saves and goes home.
    void FinishAndGoHome(int coinsBefore) {
        hub_e2e::Wait(g(), 1.2);  // the last coin lands
        hub_e2e::Tap(g(), "nextButton");
        hub_e2e::WaitScene(g(), 0);
        EXPECT_GT(hub_e2e::Diamond(g()), coinsBefore) << "the level paid nothing";
        EXPECT_EQ(hub_e2e::Record(g())["count"], 1);
    }

private:
    std::unique_ptr<GameDriver> g_;
};

TEST_P(ScreenShapes, ABathToItsFinish) {
    const int coins = hub_e2e::Diamond(g());
    bath_e2e::PlayBathToEndPopup(g(), Px(), Shots("bath"));
    ASSERT_FALSE(HasFatalFailure());
    FinishAndGoHome(coins);
}

TEST_P(ScreenShapes, AMakeUpToItsFinish) {
    const int coins = hub_e2e::Diamond(g());
    const auto shot = Shots("makeup");
    makeup_e2e::PlayToEndPopup(g(), [&](int step) {
        if (shot) shot(std::to_string(step));
    });
    ASSERT_FALSE(HasFatalFailure());
    FinishAndGoHome(coins);
}

TEST_P(ScreenShapes, AManicureToItsFinish) {
    const int coins = hub_e2e::Diamond(g());
    manicure_e2e::PlayToEndPopup(g(), "bottle_blue", "爱心甲", Shots("manicure"));
    ASSERT_FALSE(HasFatalFailure());
    FinishAndGoHome(coins);
}

INSTANTIATE_TEST_SUITE_P(Screens, ScreenShapes, ::testing::Values(Screen{1536, 2048}, Screen{1080, 2400}),
                         [](const auto& info) { return info.param.Name(); });

}  // namespace
