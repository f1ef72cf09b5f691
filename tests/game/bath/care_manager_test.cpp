// CareManager in the real bath scene: scene start, each step's condition exactly as tuned, what each
// next click does, coins, events, the level end, and bad input.
#include "tests/game/bath/bath_fixture.h"

#include <cmath>

#include "engine/render/particles.h"
#include "engine/render/png.h"
#include "engine/render/renderer.h"
#include "game/shell/shell_state.h"

namespace bathtest {
namespace {

// Plays the bath level through JSON commands given to Ok, mixed with direct access to the
// CareManager that care() returns. FoamAll and the ToStep helpers bring the scene to a step; a
// test then sets up that step's condition, lets frames or seconds pass with Step or Wait, and
// looks at nextButton. That button is the common gate: it shows when the current step's condition
// holds, and its click moves the step on, sends a coin and may start a timed fade. Many checks
// therefore come in pairs, one before such a delay ends and one after it, so the order and length
// of the waits matter.
TEST_F(BathTest, SceneStartTracksPlaysShowsAndPreparesTheFoam) {
    const Json events = Ok({{"cmd", "events"}})["events"];
    // Stops here with fewer than two events, because the next lines index the first two.
    ASSERT_GE(events.size(), 2u);
    EXPECT_EQ(events[0]["name"], "Level Start");
    EXPECT_EQ(events[0]["values"]["Level Start"], "level : 1 Count:0");
    EXPECT_EQ(events[1]["name"], "SubUI Enter");
    EXPECT_EQ(events[1]["values"]["SubUI Enter"], "level : 1 Count:0 Cname:Bath");
    EXPECT_TRUE(Playing("bgmBath"));
    EXPECT_EQ(game::CareManager::instance(), &care());
    const Json state = Ok({{"cmd", "state"}});
    EXPECT_NE(state["views"].dump().find("[\"General\",\"General\"]"), std::string::npos);
    const Json foam = Find("泡沫")["components"]["ScratchLayer"];
    // progress is the erased share of the cover, so 1.0 means that no foam is seen. Restore
    // strokes paint the foam on and bring the number down.
    EXPECT_EQ(foam["progress"], 1.0);
    EXPECT_EQ(foam["mode"], "Restore");
    EXPECT_EQ(foam["input"], false);
    EXPECT_FALSE(Active("nextButton"));
    EXPECT_FALSE(Active("吹风机"));
    EXPECT_FALSE(Active("mask"));
    EXPECT_FALSE(Active("面膜褶皱"));
    EXPECT_FALSE(Active("美容仪"));
    EXPECT_TRUE(Active("Ball"));
}

// The foam is enough when at most a tenth of it is still erased: 0.2 keeps the button hidden, and
// 0.1 itself already shows it.
TEST_F(BathTest, FoamOfExactlyNinetyPercentIsEnough) {
    Tap("Ball");
    // The ball fills for a second after its tap and the foam does not count before that, so the
    // wait ends just past it.
    Wait(1.05);
    engine::ScratchLayer& foam = *care().泡沫;
    // A cover of ten opaque pixels, so progress can be set to exactly 0.1 and 0.2.
    foam.SetCover(engine::Image(10, 1, 4));
    engine::Image cover(10, 1, 4);
    // Alpha is the last byte of each four-byte pixel: bytes 3, 7 and so on up to 39 become 255,
    // which makes all ten pixels count.
    for (size_t i = 3; i < cover.pixels.size(); i += 4) cover.pixels[i] = 255;
    foam.SetCover(cover);
    engine::ScratchMask& m = foam.mask();
    // Clear leaves nothing erased, which for the foam is a fully covered body. The two stamps
    // below then erase two pixels of ten.
    m.Clear();
    m.SetMode(engine::ScratchMode::Erase);
    // Half a pixel around a pixel's centre keeps each stamp to that one pixel, so a stamp moves
    // progress by exactly 1/10.
    m.SetRadius(0.5f);
    m.StampSegment({0.5f, 0.5f}, {0.5f, 0.5f});
    m.StampSegment({1.5f, 0.5f}, {1.5f, 0.5f});
    // With input off the pointer adds no strokes, so the progress set by hand stays as it is.
    foam.input = false;
    ASSERT_FLOAT_EQ(foam.progress(), 0.2f);
    Step(2);
    EXPECT_FALSE(Active("nextButton"));
    m.SetMode(engine::ScratchMode::Restore);
    m.StampSegment({1.5f, 0.5f}, {1.5f, 0.5f});
    ASSERT_FLOAT_EQ(foam.progress(), 0.1f);
    Step(1);
    EXPECT_TRUE(Active("nextButton"));
}

// The step needs both the foam and the ball. Clear covers the body at once, but the ball was never
// tapped, so the button stays hidden.
TEST_F(BathTest, TheFoamedBodyDoesNotCountBeforeTheBallIsReady) {
    care().泡沫->Clear();
    Step(2);
    EXPECT_FALSE(Active("nextButton")) << "the ball is not done yet";
}

TEST_F(BathTest, NextInStepZeroRinsesPassesStepOneAndRestsInTwo) {
    FoamAll();
    Ok({{"cmd", "wait_until"}, {"name", "nextButton"}, {"check", {{"active", true}}}, {"timeout", 1}});
    Tap("nextButton");
    // One click takes the step from 0 through 1 to 2, and both passings are recorded, hence lv2
    // and lv3 after a single tap.
    EXPECT_EQ(care().step, 2);
    EXPECT_EQ(Progress(), (std::vector<std::string>{"lv2", "lv3"}));
    EXPECT_TRUE(Played("Watering"));
    EXPECT_FALSE(Active("Ball"));
    EXPECT_TRUE(care().Shower->isEmitting());
    // The button stays clickable for 0.1 s, then hides.
    EXPECT_TRUE(Active("nextButton"));
    Wait(0.05);
    EXPECT_TRUE(Active("nextButton"));
    Wait(0.1);
    EXPECT_FALSE(Active("nextButton"));
    // The rinse fades foam and dirt over 2 s; then RushOver.
    Wait(1.0);
    // About 1.15 s of the 2 s have gone, so the dirt must still be partly visible. The 0.9 s below
    // bring it to about 2.05 s, just past the end.
    EXPECT_GT(care().污垢->color.a, 0.f);
    EXPECT_FALSE(Active("吹风机"));
    Wait(0.9);
    EXPECT_FLOAT_EQ(care().污垢->color.a, 0.f);
    EXPECT_FLOAT_EQ(care().泡沫->cardRenderer()->color.a, 0.f);
    EXPECT_TRUE(Active("吹风机"));
    EXPECT_TRUE(Played("dry-my-hair"));
    EXPECT_FALSE(care().Shower->isEmitting());
    EXPECT_TRUE(care().Shiny->isEmitting());
    EXPECT_TRUE(care().isblow);
}

// The step holds only when the dirty hair's alpha equals 0. The drying first carries disapper, and
// the alpha with it, below 0; the next frame clamps it to 0, and only then does the button show.
TEST_F(BathTest, DryingWaitsForTheClampOneFrameAfterTheAlphaPassesZero) {
    ToStep2();
    const Json hair = Find("HairCheck");
    const double x = hair["screen"][0], y = hair["screen"][1];
    Ok({{"cmd", "press"}, {"x", x}, {"y", y + 250}});
    int frames = 0;
    // Stops in the very frame the value passes 0. The cap of 200 frames turns hair that never
    // dries into a failed ASSERT below instead of an endless loop.
    while (care().disapper >= 0 && frames < 200) {
        Step(1);
        ++frames;
    }
    ASSERT_LT(care().disapper, 0.f);
    EXPECT_GT(frames, 50) << "a second of blowing, not less";
    EXPECT_LT(care().脏前发->color.a, 0.f);
    EXPECT_FALSE(Active("nextButton")) << "the alpha is below 0, not exactly 0";
    EXPECT_FLOAT_EQ(care().前发->color.a, care().appear);
    Step(1);
    EXPECT_EQ(care().脏前发->color.a, 0.f);
    EXPECT_TRUE(Active("nextButton"));
    Ok({{"cmd", "release"}});
}

TEST_F(BathTest, DryingNeedsThePointerOnTheHair) {
    ToStep2();
    Ok({{"cmd", "press"}, {"x", 540}, {"y", 300}});  // the floor, far from the hair
    // Well over the 50 frames that a full drying is checked against above, so a wrongly accepted
    // press would show in the values.
    Step(90);
    Ok({{"cmd", "release"}});
    EXPECT_FLOAT_EQ(care().disapper, 1.f);
    EXPECT_FLOAT_EQ(care().脏前发->color.a, 1.f);
}

TEST_F(BathTest, TheMaskAndTheWrinklesStepAndTheLatch) {
    ToStep3();
    EXPECT_FALSE(Active("吹风机"));
    Wait(1.0);
    EXPECT_FLOAT_EQ(care().头巾->color.a, 1.f);
    EXPECT_FLOAT_EQ(care().前发->color.a, 0.f);
    EXPECT_TRUE(Active("mask"));
    EXPECT_FALSE(Active("nextButton"));
    Tap("mask");
    Wait(1.05);
    EXPECT_TRUE(care().mask->isMoved);
    EXPECT_TRUE(Active("面膜褶皱"));
    // The wrinkles run the other way from the foam: they begin at 0, all present, and the step
    // holds at 1, when they are erased.
    EXPECT_EQ(care().面膜褶皱->progress(), 0.f);
    ClickNext();
    EXPECT_EQ(care().step, 4);
    EXPECT_TRUE(Active("美容仪"));
    // Nearly smooth is not smooth: progress must be exactly 1.
    engine::ScratchMask& m = care().面膜褶皱->mask();
    // Finds the first pixel that counts towards progress, as restoring one that does not count
    // would change nothing. The test of ex in both loop heads leaves both loops at the first hit.
    int ex = -1, ey = -1;
    for (int y = 0; y < m.height() && ex < 0; ++y)
        for (int x = 0; x < m.width() && ex < 0; ++x)
            if (m.IsEligible(x, y)) ex = x, ey = y;
    ASSERT_GE(ex, 0);
    // The mask belongs to the running scene, so its radius is kept here and put back, with the
    // Erase mode, after the stamp.
    const float radius = m.radius();
    m.Fill();
    m.SetMode(engine::ScratchMode::Restore);
    m.SetRadius(0.5f);
    m.StampSegment({ex + 0.5f, ey + 0.5f}, {ex + 0.5f, ey + 0.5f});  // one wrinkle pixel left
    m.SetMode(engine::ScratchMode::Erase);
    m.SetRadius(radius);
    Step(2);
    ASSERT_LT(care().面膜褶皱->progress(), 1.f);
    EXPECT_FALSE(Active("nextButton"));
    care().面膜褶皱->Fill();
    Step(1);
    EXPECT_TRUE(Active("nextButton"));
    EXPECT_TRUE(care().isremove);
    Tap("nextButton");
    EXPECT_EQ(care().step, 5);
    EXPECT_FALSE(Active("美容仪"));
    // No restart while the mask fades: with the latch set, step 4 could never be finished again.
    EXPECT_FALSE(Active("restartButton"));
    EXPECT_EQ(care().step, 5);
}

TEST_F(BathTest, TheMaskDissolvesIntoThePhotograph) {
    ToStep5();
    EXPECT_FALSE(Active("restartButton")) << "hidden as step 5 begins";
    Wait(1.0);
    // The fade takes 2 s: at 1.0 s the mask is still there, at 2.1 s it is gone.
    EXPECT_FALSE(care().maskRemoved);
    EXPECT_FALSE(Active("nextButton"));
    Wait(1.1);
    EXPECT_TRUE(care().maskRemoved);
    Step(1);
    EXPECT_FALSE(Active("restartButton"));
    EXPECT_TRUE(Active("nextButton"));
    const Json next = Find("nextButton");
    EXPECT_NE(next["path"].get<std::string>().find("Record"), std::string::npos);
    EXPECT_EQ(care().nextButton->transform().rotation(), 0.f);
    const auto anchored = engine::RectOf(care().nextButton->gameObject())->anchoredPosition();
    EXPECT_NEAR(anchored.x, -125, 1e-3);
    EXPECT_NEAR(anchored.y, 125, 1e-3);
    ASSERT_TRUE(care().CaptureImage->sprite);
    EXPECT_EQ(care().CaptureImage->sprite->texture->width(), 1920);  // the whole picture; the frame shows her part
    // The room was stretched to the snapshot's scale while the mask faded: the snapshot copied it 1:1.
    EXPECT_GE(rt().Get<engine::Renderer>().lastCaptureStats().preparedStretches, 10);
    // The picture's writing has to be finished before the file is asked for.
    rt().Get<game::SnapshotWriter>().Flush();
    const Json file = Ok({{"cmd", "file"}, {"name", "files/ScreenShot.png"}});
    EXPECT_EQ(file["png"]["width"], 1920);
    EXPECT_EQ(file["png"]["height"], 1080);
    EXPECT_EQ(file["png"]["channels"], 3);
}

// The real room's art stretched ahead to the snapshot's scale gives the very picture the snapshot takes
// without it: the whole 1920 x 1080 of it, walls, tub, girl and props.
TEST_F(BathTest, ThePreparedSnapshotIsThePictureOfTheUnpreparedOne) {
    auto& renderer = rt().Get<engine::Renderer>();
    engine::Camera& cam = *engine::Camera::main();
    // Both pictures come from the same call with no frame run between them, so the prepared art is
    // the only difference.
    auto snapshot = [&] {
        return renderer.RenderCameraToImage(cam, game::kSnapshotWidth, game::kSnapshotHeight, engine::PixelFormat::RGBA32);
    };
    const engine::Image unprepared = snapshot();
    // Zero shows that the first picture really used no prepared art; otherwise two prepared ones
    // would be compared.
    EXPECT_EQ(renderer.lastCaptureStats().preparedStretches, 0);
    game::PrepareSnapshot(cam);
    renderer.FinishPreparing();
    const engine::Image prepared = snapshot();
    EXPECT_GE(renderer.lastCaptureStats().preparedStretches, 10);
    EXPECT_EQ(renderer.lastCaptureStats().onceStretches, 0);
    // Compared inside EXPECT_TRUE, so that a failure does not print the bytes of two whole
    // pictures.
    EXPECT_TRUE(prepared.pixels == unprepared.pixels);
}

TEST_F(BathTest, TheLastStepOpensTheEndPopupThenTheFinishPaysFiftyAndLeaves) {
    ToStep6();
    EXPECT_EQ(care().step, 6);
    EXPECT_TRUE(care().isWait);
    ASSERT_NE(care().endPopup, nullptr);
    EXPECT_EQ(care().endPopup->name, "End");
    EXPECT_FALSE(record().firstBath);
    EXPECT_EQ(record().count, 1);
    EXPECT_EQ(EventCount("Show Ad Int"), 0) << "never on the first bath";
    EXPECT_EQ(Progress(), (std::vector<std::string>{"lv2", "lv3", "lv4", "lv5", "lv6"}));
    EXPECT_FALSE(Active("nextButton"));
    Wait(0.8);
    EXPECT_FALSE(Active("nextButton"));
    Wait(0.3);
    EXPECT_TRUE(Active("nextButton"));
    // A single listener means that one tap runs one action, here the finish and not a further step
    // as well.
    EXPECT_EQ(care().nextButton->onClick.listenerCount(), 1);
    Wait(1.5);  // coins of the last click have landed; the record is saved every frame meanwhile
    const int before = record().diamond;
    // Five clicks lead here, in steps 0, 2, 3, 4 and 5, each paying 5 on top of the first 100:
    // 125. The finish adds 50, which gives the 175 looked for in the saved data below.
    EXPECT_EQ(before, 100 + 5 * 5);
    Tap("nextButton");
    EXPECT_EQ(record().diamond, before + 50);
    Tap("nextButton");  // a second press while the fade runs pays nothing more
    EXPECT_EQ(record().diamond, before + 50);
    Ok({{"cmd", "wait_scene"}, {"scene", 0}, {"timeout", 15000}});
    EXPECT_NE(Ok({{"cmd", "prefs"}})["prefs"]["data"].get<std::string>().find("\"diamond\":175"), std::string::npos);
}

TEST_F(BathTest, LaterBathsShowTheExtraInterstitialAndTrackIt) {
    // Has to be cleared before ToStep6, since the ad is decided on the way into step 6.
    record().firstBath = false;
    ToStep6();
    EXPECT_EQ(EventCount("Show Ad Int"), 1);
    const Json events = Ok({{"cmd", "events"}})["events"];
    EXPECT_EQ(events.back()["name"], "Show Ad Int");
    EXPECT_EQ(events.back()["values"]["Show Ad Int"], "level : 1 Count:0") << "tracked before the popup counts";
}

TEST_F(BathTest, EveryNextClickPaysMTimesFiveOnArrival) {
    game::ShellState::S().keptSetting = game::GameSettingValues{};
    game::ShellState::S().keptSetting->M = 3;
    FoamAll();
    ClickNext();
    // The coin is still flying, so nothing is paid yet. With M at 3 its landing adds 3 * 5 = 15.
    EXPECT_EQ(record().diamond, 100);
    Wait(1.0);
    EXPECT_EQ(record().diamond, 115);
}

TEST_F(BathTest, ATapInTheHideDelayAfterTheLastStepDoesNothing) {
    ToStep5();
    Ok({{"cmd", "wait_until"}, {"name", "CareManager"},
        {"check", {{"field", "components.CareManager.maskRemoved"}, {"op", "=="}, {"value", true}}}, {"timeout", 3}});
    Ok({{"cmd", "wait_until"}, {"name", "nextButton"}, {"check", {{"active", true}}}, {"timeout", 1}});
    care().OnNext();
    care().OnNext();  // a double tap before the button hides
    EXPECT_EQ(care().step, 6);
    Wait(1.2);
    // 125 shows that the second call paid neither another 5 nor the finish's 50.
    EXPECT_EQ(record().diamond, 100 + 5 * 5);
    Wait(0.2);
    EXPECT_EQ(care().nextButton->onClick.listenerCount(), 1);
}

TEST_F(BathTest, LeavingWhileTheMaskFadesAndTheCoinFliesLosesNothing) {
    ToStep5();  // the mask is fading, the last coin is flying
    Tap("backButton");
    Ok({{"cmd", "wait_scene"}, {"scene", 0}, {"timeout", 15000}});
    // Four clicks lead to step 5, from steps 0, 2, 3 and 4, so 20 is due even though the last coin
    // had not landed.
    EXPECT_EQ(record().diamond, 100 + 4 * 5) << "every coin of a done step is paid, the flying one too";
    EXPECT_TRUE(record().firstBath) << "the level was not finished";
}

TEST_F(BathTest, ReleasingOutsideTheScreenGlidesTheBallHome) {
    Tap("Ball");
    Wait(1.05);
    // The last point has negative coordinates, so the drag ends off the screen and the ball has to
    // come back without a release inside it.
    Ok({{"cmd", "drag"}, {"points", {{540, 900}, {800, 1000}, {-200, -300}}}, {"frames_per_point", 3}});
    Wait(0.6);
    const engine::Vec3 p = care().ballItem->transform().position();
    const engine::Vec3 home = care().ballItem->originPosition;
    EXPECT_NEAR(p.x, home.x, 1e-3);
    EXPECT_NEAR(p.y, home.y, 1e-3);
}

}  // namespace
}  // namespace bathtest
