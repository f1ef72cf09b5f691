// The window draws a frame again only where it changed. Here the real game, every scene's art and
// everything that moves in it (the idle girl and dogs, brushes and scratch layers, paint, particles,
// texts, popups, fades, the story's pages), is played through the automation driver and drawn that way
// after every command that moves time; each such frame is then drawn whole for reference, and the two
// must be the very same pixels. (The next frame is drawn from that reference, which equals it.)
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <sstream>
#include <string>

#include "engine/render/renderer.h"
#include "tests/e2e/bath_util.h"
#include "tests/e2e/driver.h"
#include "tests/e2e/hub_util.h"
#include "tests/e2e/makeup_util.h"
#include "tests/e2e/manicure_util.h"

namespace {

using e2e::GameDriver;
using e2e::Json;

constexpr hub_e2e::ScreenSize kScreen{540, 960};

// Where two screens differ: how many pixels and the box around them.
std::string Difference(const engine::Image& a, const engine::Image& b) {
    if (a.width != b.width || a.height != b.height) return "sizes differ";
    int64_t n = 0;
    int x0 = a.width, y0 = a.height, x1 = -1, y1 = -1;
    int worst = 0;  // levels of a colour channel
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x)
            if (std::memcmp(a.At(x, y), b.At(x, y), 4) != 0) {
                int d = 0;
                for (int c = 0; c < 4; ++c) d = std::max(d, std::abs(int(a.At(x, y)[c]) - int(b.At(x, y)[c])));
                worst = std::max(worst, d);
                ++n;
                x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
            }
    if (n == 0) return {};
    std::ostringstream out;
    out << n << " pixels differ in [" << x0 << ", " << y0 << "] .. [" << x1 << ", " << y1 << "] (rows down), by up to " << worst << " levels";
    return out.str();
}

class IncrementalPlay : public ::testing::Test {
protected:
    IncrementalPlay() : game_(kScreen.Config()) {
        renderer().SetIncremental(true);
        game_.afterSend = [this](const Json& cmd, const Json& reply) { Check(cmd, reply); };
    }
    ~IncrementalPlay() override { game_.afterSend = nullptr; }

    GameDriver& g() { return game_; }

    void TearDown() override { EXPECT_GT(frames_, 20) << "too little was played to tell"; }
    // Where frames follow one another, far less than whole frames must have been drawn, or nothing was tried.
    void ExpectDrawnInPart() {
        EXPECT_LT(redrawn_, int64_t(frames_) * kScreen.w * kScreen.h / 2) << "over " << frames_ << " frames";
    }

private:
    engine::Renderer& renderer() { return game_.runtime().Get<engine::Renderer>(); }

    void Check(const Json& cmd, const Json& reply) {
        if (!reply.contains("frame") || reply["frame"] == lastFrame_) return;
        lastFrame_ = reply["frame"];
        renderer().Render();
        ++frames_;
        redrawn_ += renderer().lastStats().redrawnPixels;
        // Drawn twice: a turned or tinted picture's first frame at a new angle or tint is drawn unkept, a
        // fraction of a pixel off the kept copy of its later frames, in whole frames as in these; the
        // second frame draws only those pictures again, from their kept copies, as a whole frame would.
        renderer().Render();
        const engine::Image part = renderer().ReadScreen();
        renderer().RenderWhole();
        const std::string diff = Difference(part, renderer().ReadScreen());
        if (!diff.empty() && failures_++ < 5)
            ADD_FAILURE() << "after " << cmd.dump() << " (frame " << lastFrame_ << ", scene " << reply.value("scene", -1)
                          << "): " << diff;
    }

    GameDriver game_;
    Json lastFrame_;
    int frames_ = 0, failures_ = 0;
    int64_t redrawn_ = 0;
};

// The hub frame by frame: the idle life and the sky, then a popup opened and closed.
TEST_F(IncrementalPlay, TheHubFrameByFrame) {
    hub_e2e::PastLoading(g());
    for (int k = 0; k < 90; ++k) hub_e2e::Step(g(), 1);
    hub_e2e::Tap(g(), "addDiamond");
    for (int k = 0; k < 30; ++k) hub_e2e::Step(g(), 1);
    hub_e2e::Tap(g(), "AddDia/CloseButton");
    for (int k = 0; k < 30; ++k) hub_e2e::Step(g(), 1);
    ExpectDrawnInPart();
}

TEST_F(IncrementalPlay, ABathToItsFinishAndHome) {
    hub_e2e::PastLoading(g());
    bath_e2e::PlayBathToEndPopup(g(), kScreen.w / 1080.0);
    ASSERT_FALSE(HasFatalFailure());
    hub_e2e::Wait(g(), 1.2);
    hub_e2e::Tap(g(), "nextButton");
    for (int k = 0; k < 60 && hub_e2e::State(g())["scene"] != 0; ++k) hub_e2e::Step(g(), 2);
    for (int k = 0; k < 20; ++k) hub_e2e::Step(g(), 2);
}

TEST_F(IncrementalPlay, AMakeUpToItsFinish) {
    hub_e2e::PastLoading(g());
    makeup_e2e::PlayToEndPopup(g());
}

TEST_F(IncrementalPlay, AManicureToItsFinish) {
    hub_e2e::PastLoading(g());
    manicure_e2e::PlayToEndPopup(g(), "bottle_blue", "爱心甲", {});
}

// The boutique: the first piece, a video piece worn, a priced one asked about and declined, home.
TEST_F(IncrementalPlay, TheBoutique) {
    hub_e2e::PastLoading(g());
    hub_e2e::Tap(g(), "DressingBuilding");
    hub_e2e::WaitScene(g(), 3);
    for (int k = 0; k < 40; ++k) hub_e2e::Step(g(), 2);
    hub_e2e::Tap(g(), "初始上衣");  // the first piece ends the teaching
    for (int k = 0; k < 20; ++k) hub_e2e::Step(g(), 2);
    hub_e2e::Tap(g(), "HairListTab");
    hub_e2e::Tap(g(), "Hair Ponytail");
    for (int k = 0; k < 30; ++k) hub_e2e::Step(g(), 2);
    hub_e2e::Tap(g(), "TopListTab");
    hub_e2e::Tap(g(), "Top Stripes");
    for (int k = 0; k < 20; ++k) hub_e2e::Step(g(), 2);
    hub_e2e::Tap(g(), "Cost/CancelButton");
    for (int k = 0; k < 20; ++k) hub_e2e::Step(g(), 2);
    hub_e2e::Tap(g(), "homeButton");
    hub_e2e::WaitScene(g(), 0);
}

// The pet yard: the dogs' idle life and their first needs asked in bubbles, home.
TEST_F(IncrementalPlay, ThePetYard) {
    hub_e2e::PastLoading(g());
    hub_e2e::Tap(g(), "PetBuilding");
    hub_e2e::WaitScene(g(), 5);
    for (int k = 0; k < 200; ++k) hub_e2e::Step(g(), 2);
    hub_e2e::Tap(g(), "homeButton");
    hub_e2e::WaitScene(g(), 0);
}

// A story pages itself (previews, sharp pages, the turns) and brings the hub back.
TEST_F(IncrementalPlay, AStoryPagedToItsEnd) {
    hub_e2e::PastLoading(g());
    hub_e2e::Wait(g(), 0.5);
    hub_e2e::Tap(g(), "StoryBubble0");
    for (int k = 0; k < 2000 && hub_e2e::State(g())["scene"] != 6; ++k) hub_e2e::Step(g(), 1);
    for (int k = 0; k < 1500 && hub_e2e::State(g())["scene"] == 6; ++k) hub_e2e::Step(g(), 3);
    EXPECT_EQ(hub_e2e::State(g())["scene"], 0);
}

}  // namespace
