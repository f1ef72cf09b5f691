// ManicureManager in the bare world: the per-frame check of each step, one advance per showing of the
// next button, the events of the advances, the painted picture kept between visits, and Remake against
// its table of cases.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "engine/render/png.h"
#include "game/state/picture_store.h"
#include "tests/game/manicure/manicure_world.h"

namespace manicuretest {
namespace {

// Lists the level part of the progress events in the order they were sent. Only the first value of
// an event is read, so each such event must carry at least one.
std::vector<std::string> Progress(kittest::KitWorld& w) {
    std::vector<std::string> out;
    for (const auto& e : w.events().events())
        if (e.name == "SubUI Progress") {
            const std::string v = e.values.begin()->second;
            // Keeps what follows the last colon, so a value ending in ":lv2" gives "lv2". Without
            // a colon rfind returns npos, adding 1 wraps to 0, and the whole value is kept.
            out.push_back(v.substr(v.rfind(':') + 1));
        }
    return out;
}

std::string Contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return in ? std::string(std::istreambuf_iterator<char>(in), {}) : std::string("<none>");
}

// Null counts as inactive, and so does an object below an inactive parent. The enabled flag is not
// looked at: a disabled surface on an active object is still Active.
bool Active(engine::Component* c) { return c && c->gameObject().activeInHierarchy(); }
bool Active(GameObject* go) { return go && go->activeInHierarchy(); }

TEST(ManicureManager, StartsReadyForTheWaterBrush) {
    ManicureWorld mw;
    EXPECT_EQ(mw.m->水->mode(), engine::ScratchMode::Restore);
    EXPECT_EQ(mw.m->水->progress(), 1.f) << "the water starts wholly hidden (ReverseCard)";
    EXPECT_TRUE(Active(mw.m->水刷));
    EXPECT_EQ(mw.w.EventCount("Level Start"), 1);
    EXPECT_EQ(mw.w.EventCount("SubUI Enter"), 1);
    EXPECT_TRUE(mw.w.Played("bgmManicure"));
    EXPECT_FALSE(mw.NextShown());
}

// Walks the five rubbing steps with the same five meters. A nail counts from one half upwards, and
// the button needs the five of them together.
TEST(ManicureManager, StepsZeroToFourWaitForEveryNailAndEachAdvanceClearsTheMeters) {
    ManicureWorld mw;
    for (int step = 0; step <= 4; ++step) {
        SCOPED_TRACE(step);
        ASSERT_EQ(mw.m->step, step);
        // Frames pass before anything is rubbed, so a meter still full from the step before would
        // bring the button up here.
        mw.w.Frames(2);
        EXPECT_FALSE(mw.NextShown()) << "nothing rubbed in this step yet";
        mw.Rub(1, 4);
        EXPECT_FALSE(mw.NextShown()) << "four nails are not enough";
        // The last nail is set by hand to the exact limit, which shows that the comparison
        // includes 0.5; a strict one would keep the button hidden.
        ManicureWorld::SetProgress(*mw.meter[4], 0.5f);
        mw.w.Frames(1);
        EXPECT_TRUE(mw.NextShown()) << "the fifth at exactly one half";
        mw.Advance();
        // The next step reads the same meters, so leftovers from this one would finish it without
        // any rubbing.
        for (auto* meter : mw.meter) EXPECT_EQ(meter->progress(), 0.f);
    }
    EXPECT_EQ(mw.m->step, 5);
}

// Waiting does not replace a tap: after four taps and 0.6 seconds the button is still hidden,
// while a single frame after the fifth is enough.
TEST(ManicureManager, ThePiecesStepWaitsForAllFiveTaps) {
    ManicureWorld mw;
    mw.BringTo(5);
    ASSERT_TRUE(Active(mw.m->甲片set));
    for (int i = 0; i < 4; ++i) mw.TapPiece(i);
    mw.w.Run(0.6f);
    EXPECT_FALSE(mw.NextShown());
    mw.TapPiece(4);
    mw.w.Frames(1);
    EXPECT_TRUE(mw.NextShown());
}

TEST(ManicureManager, ADoubleTapAdvancesOnceAndThePressesAfterTheLastStepDoNothing) {
    ManicureWorld mw;
    mw.Rub();
    mw.w.Frames(1);
    mw.Next();
    // The second press arrives while the button is still up, so hiding it cannot be what stops a
    // double advance. Were both presses counted, the step would be 2.
    mw.Next();  // before the button hides
    EXPECT_EQ(mw.m->step, 1);
    mw.w.Run(0.15f);
    EXPECT_FALSE(mw.NextShown());

    mw.BringTo(8);
    EXPECT_FALSE(Active(mw.m->restartButton)) << "hidden on the result";
    mw.w.Frames(1);
    ASSERT_TRUE(mw.NextShown());
    mw.Next();
    mw.Next();
    mw.w.Run(0.15f);
    mw.Next();  // the hidden button's handler, if anything calls it
    EXPECT_EQ(mw.m->step, 9) << "past 9 the finish could never be reached";
    EXPECT_TRUE(mw.m->isWait());
    // Each level appears once and in order. A press that was wrongly counted would add or repeat
    // an entry, even if the final step happened to be right.
    EXPECT_EQ(Progress(mw.w), (std::vector<std::string>{"lv2", "lv3", "lv4", "lv5", "lv6", "lv7", "lv8", "lv9"}));
    EXPECT_FALSE(mw.w.record().firstManicure);
    EXPECT_EQ(mw.w.EventCount("Show Ad Int"), 0) << "not on the first manicure";
}

TEST(ManicureManager, TheDesignStepSwitchesTheHandOnAndTheResultSavesThePaintedNails) {
    ManicureWorld mw;
    // Set before the level reaches the design step, where the hand is switched on and puts the
    // recorded design on show.
    mw.w.record().美甲all = "爱心甲";  // chosen on an earlier visit
    // The first child is taken as the object of the recorded design. It is looked up before
    // playing on, so the same object can be checked both hidden and shown.
    GameObject* worn = mw.m->hand->美甲allTransForm->transform.GetChild(0) ? &mw.m->hand->美甲allTransForm->transform.GetChild(0)->gameObject() : nullptr;
    ASSERT_NE(worn, nullptr);
    mw.BringTo(6);
    EXPECT_FALSE(worn->activeSelf()) << "the hand shows nothing before the design step";
    ASSERT_TRUE(Active(mw.m->美甲));
    EXPECT_TRUE(Active(mw.m->指甲油));
    EXPECT_FALSE(Active(mw.m->甲片set));
    // Paint the middle of the surface red.
    const Vec2 s = mw.w.Screen({0, kNailY, 0});
    mw.w.Press(s);
    mw.w.MoveTo({s.x + 30, s.y});
    mw.w.Release({s.x + 30, s.y});
    mw.Advance();
    EXPECT_FALSE(mw.m->美甲->enabled());
    EXPECT_TRUE(Active(mw.m->美甲)) << "a disabled surface still shows the polish";
    EXPECT_FALSE(Active(mw.m->指甲油));
    EXPECT_TRUE(mw.m->hand->enabled());
    // Enabling the hand is not enough by itself; the design is looked for only after the hand has
    // had a frame.
    mw.w.Frames(1);
    EXPECT_TRUE(worn->activeSelf()) << "the design of the last visit";
    EXPECT_TRUE(Active(mw.m->nailChoice));
    const std::string path = game::LevelDesign::Gallery::GetPath("美甲");
    EXPECT_FALSE(std::filesystem::exists(path)) << "saved only when the result shows";
    mw.Advance();
    EXPECT_FALSE(Active(mw.m->nailChoice));
    engine::Image stored;
    std::string error;
    ASSERT_TRUE(engine::ReadPngFile(path, stored, &error, 4)) << error;
    EXPECT_EQ(stored.width, 512);
    EXPECT_EQ(stored.height, 512);
    // Pixel 256 is the middle of the 512 wide picture. The scene picture has a red value of
    // exactly 200 there, so asking for more than 200 tells the stroke from an unpainted surface.
    const uint8_t* centre = stored.At(256, 256);
    EXPECT_GT(centre[0], 200);
    EXPECT_LT(centre[1], 60) << "the painted red, not the scene picture";
}

// The painting step with a picture "美甲" already stored: as it was saved, missing, or damaged.
struct PictureCase {
    const char* name;
    // Called before the level gets to the painting step, since that is where the stored picture is
    // taken up; a file written later would not be seen.
    std::function<void(const std::string& path)> store;  // prepares the file
    bool expectSaved;                                    // the surface shows the stored picture
};

class PaintingStepPicture : public ::testing::TestWithParam<PictureCase> {};

// The order matters: the file is prepared and its bytes remembered, then the level plays to step
// 6, and only then are the surface and the file compared.
TEST_P(PaintingStepPicture, PutsAReadablePictureIntoTheSurfaceAndKeepsTheScenePictureOtherwise) {
    ManicureWorld mw;
    const std::string path = game::LevelDesign::Gallery::GetPath("美甲");
    GetParam().store(path);
    const std::string before = Contents(path);
    mw.BringTo(6);
    const engine::Image& shown = mw.m->美甲->canvas().layer(1);
    // The stored picture is only 64 pixels wide. Copied unscaled into a corner it would not reach
    // pixel 256, so finding its blue here also shows that it was fitted to the surface.
    const uint8_t* px = shown.At(256, 256);
    if (GetParam().expectSaved) {
        EXPECT_LT(px[0], 20);
        EXPECT_GT(px[2], 200) << "the stored blue";
    } else {
        EXPECT_EQ(px[0], 200) << "the scene picture";
        EXPECT_EQ(px[3], 255);
    }
    EXPECT_EQ(Contents(path), before)
        << "loading never changes the stored file";
}

// The four states of the file: absent, readable, starting like a PNG but broken, and present with
// no bytes. Only the readable one may replace the scene picture.
INSTANTIATE_TEST_SUITE_P(
    Cases, PaintingStepPicture,
    ::testing::Values(
        PictureCase{"missing", [](const std::string&) {}, false},
        PictureCase{"saved",
                    [](const std::string& path) {
                        ASSERT_TRUE(engine::WritePngFile(path, Opaque(64, 64, 0, 0, 255), {}, nullptr));
                    },
                    true},
        PictureCase{"damaged",
                    [](const std::string& path) { std::ofstream(path, std::ios::binary) << "\x89PNG not really"; },
                    false},
        PictureCase{"empty", [](const std::string& path) { std::ofstream(path, std::ios::binary); }, false}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Remake ---------------------------------------------------------------------------------------------

// What the table of step-back actions leaves, for the step the level returns to.
struct RemakeCase {
    const char* name;
    // The step played to before the restart button is pressed. It may be 0, where the press must
    // leave the step at 0.
    int from;
    // Gets the whole world and not just the manager, because some rows also look at the pieces and
    // sounds or play the step again.
    std::function<void(ManicureWorld&)> check;
};

class Remake : public ::testing::TestWithParam<RemakeCase> {};

TEST_P(Remake, StepsBackByItsTableAndLeavesTheMetersAsTheyWere) {
    const RemakeCase& c = GetParam();
    ManicureWorld mw;
    mw.BringTo(c.from);
    ASSERT_EQ(mw.m->step, c.from);
    // A quarter is neither the cleared value nor enough to finish a nail, so a reset to 0 and a
    // fill to 1 would both be noticed.
    ManicureWorld::SetProgress(*mw.meter[1], 0.25f);
    const size_t events = mw.w.events().events().size();
    const int32_t diamond = mw.w.record().diamond;
    mw.Restart();  // the restart button: Remake, then the next button only if the step returned to is done
    // From 3 the level returns to 2; from 0 the difference would be -1 and is held at 0.
    EXPECT_EQ(mw.m->step, std::max(0, c.from - 1));
    EXPECT_FLOAT_EQ(mw.meter[1]->progress(), 0.25f) << "the meters are not touched";
    EXPECT_EQ(mw.meter[0]->progress(), 0.f);
    EXPECT_EQ(mw.w.events().events().size(), events) << "no event";
    EXPECT_EQ(mw.w.record().diamond, diamond) << "no coin taken back";
    c.check(mw);
}

using engine::ScratchMode;

// The rows run from step 0 to 7. They end there because the restart button is hidden on the
// result, step 8.
INSTANTIATE_TEST_SUITE_P(
    Table, Remake,
    ::testing::Values(
        RemakeCase{"fromWaterNothing", 0,
                   [](ManicureWorld& mw) {
                       EXPECT_TRUE(Active(mw.m->水刷));
                       EXPECT_EQ(mw.m->水->mode(), ScratchMode::Restore);
                   }},
        RemakeCase{"fromFilingToWater", 1,
                   [](ManicureWorld& mw) {
                       auto& m = *mw.m;
                       // The water is hidden again at 1 and brushed back into view by Restore. The
                       // dirt below is shown in full but takes no input, so the brush cannot work
                       // on it yet.
                       EXPECT_EQ(m.水->progress(), 1.f);
                       EXPECT_EQ(m.污渍1->progress(), 0.f);
                       EXPECT_FALSE(m.污渍1->input);
                       EXPECT_FALSE(Active(m.锉刀));
                       EXPECT_TRUE(Active(m.水刷));
                       EXPECT_TRUE(m.水->input);
                       EXPECT_EQ(m.水->mode(), ScratchMode::Restore);
                   }},
        RemakeCase{"fromClippingToFiling", 2,
                   [](ManicureWorld& mw) {
                       auto& m = *mw.m;
                       EXPECT_TRUE(Active(m.水));
                       // The same water layer as in the row above, turned round: filing starts
                       // with it fully shown at 0 and in Erase mode.
                       EXPECT_EQ(m.水->mode(), ScratchMode::Erase);
                       EXPECT_EQ(m.水->progress(), 0.f);
                       EXPECT_TRUE(Active(m.锉刀));
                       EXPECT_TRUE(Active(m.污渍1));
                       for (auto* l : {m.污渍2, m.污渍3}) {
                           EXPECT_EQ(l->progress(), 0.f);
                           EXPECT_FALSE(l->input);
                       }
                       EXPECT_FALSE(Active(m.指甲剪));
                   }},
        RemakeCase{"fromWipingToClipping", 3,
                   [](ManicureWorld& mw) {
                       auto& m = *mw.m;
                       EXPECT_TRUE(Active(m.指甲剪));
                       EXPECT_FALSE(Active(m.湿巾));
                       for (auto* l : {m.污渍2, m.污渍3}) {
                           EXPECT_TRUE(Active(l));
                           EXPECT_EQ(l->progress(), 0.f);
                       }
                       // The shine is made ready one step early: hidden at 1, in Restore mode and
                       // already taking input, although the wipe that belongs to the next step is
                       // switched off.
                       EXPECT_TRUE(m.擦亮->input);
                       EXPECT_EQ(m.擦亮->progress(), 1.f);
                       EXPECT_EQ(m.擦亮->mode(), ScratchMode::Restore);
                   }},
        RemakeCase{"fromGelToWiping", 4,
                   [](ManicureWorld& mw) {
                       auto& m = *mw.m;
                       EXPECT_TRUE(Active(m.湿巾));
                       EXPECT_FALSE(Active(m.凝胶));
                       EXPECT_FALSE(Active(m.水));
                       EXPECT_FALSE(m.胶->input);
                       EXPECT_EQ(m.胶->progress(), 1.f);
                       EXPECT_EQ(m.擦亮->progress(), 1.f);
                   }},
        RemakeCase{"fromPiecesToGel", 5,
                   [](ManicureWorld& mw) {
                       auto& m = *mw.m;
                       EXPECT_TRUE(mw.w.Played("nail-glue"));
                       EXPECT_TRUE(Active(m.凝胶));
                       EXPECT_EQ(m.胶->progress(), 1.f);
                       EXPECT_FALSE(Active(m.甲片set));
                   }},
        RemakeCase{"fromPaintingToPieces", 6,
                   [](ManicureWorld& mw) {
                       auto& m = *mw.m;
                       EXPECT_TRUE(mw.w.Played("nails-paint"));
                       EXPECT_FALSE(Active(m.美甲));
                       EXPECT_FALSE(Active(m.指甲油));
                       EXPECT_TRUE(Active(m.甲片set));
                       // Each piece must be back at its starting place below its nail, marked as
                       // not moved and enabled, or it could not be tapped a second time.
                       for (int i = 0; i < 5; ++i) {
                           EXPECT_EQ(mw.pieces[size_t(i)]->transform().position(), (Vec3{NailX(i), -5, 0}));
                           EXPECT_FALSE(mw.pieces[size_t(i)]->isMoved);
                           EXPECT_TRUE(mw.pieces[size_t(i)]->enabled());
                       }
                       // Step 5 waits for all five taps again.
                       mw.w.Run(0.2f);
                       // Plays the step again after the reset. Four taps leave the button hidden,
                       // so none of the five made before the step back still counts.
                       for (int i = 0; i < 4; ++i) mw.TapPiece(i);
                       mw.w.Run(0.6f);
                       EXPECT_FALSE(mw.NextShown());
                       mw.TapPiece(4);
                       mw.w.Frames(1);
                       EXPECT_TRUE(mw.NextShown());
                   }},
        RemakeCase{"fromDesignsToPainting", 7,
                   [](ManicureWorld& mw) {
                       auto& m = *mw.m;
                       EXPECT_FALSE(Active(m.nailChoice));
                       // Surface and hand swap roles: the surface takes paint again, and the hand
                       // that displays the chosen design is switched off.
                       EXPECT_TRUE(m.美甲->enabled());
                       EXPECT_TRUE(Active(m.指甲油));
                       EXPECT_FALSE(m.hand->enabled());
                   }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ManicureManager, AfterAStepBackTheNextButtonStaysOnlyIfThatStepIsDone) {
    ManicureWorld mw;
    // Clipping done, then back to filing: the meters still hold, so next can be pressed at once.
    mw.BringTo(2);
    // These rubs belong to step 2, but filing reads the same meters and a step back does not clear
    // them. Step 1 therefore counts as done at once.
    mw.Rub();
    ASSERT_TRUE(mw.NextShown());
    mw.Restart();
    EXPECT_EQ(mw.m->step, 1);
    mw.w.Frames(1);
    EXPECT_TRUE(mw.NextShown());
    mw.Advance();
    EXPECT_EQ(mw.m->step, 2);

    // The pieces tapped, then back to the gel: the gel's meters were cleared when the pieces began.
    mw.BringTo(5);
    // Taps do not fill the meters, which have been at 0 since the advance from 4 to 5. Back in
    // step 4 the five nails are below one half, so the button must go.
    for (int i = 0; i < 5; ++i) mw.TapPiece(i);
    mw.w.Frames(1);
    ASSERT_TRUE(mw.NextShown());
    mw.Restart();
    EXPECT_EQ(mw.m->step, 4);
    mw.w.Frames(1);
    EXPECT_FALSE(mw.NextShown()) << "the gel must be put on again";
}

}  // namespace
}  // namespace manicuretest
