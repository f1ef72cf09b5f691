// The six painted pictures: saved as PNG through the picture store's path rule when their steps are left,
// shown on her face at the next visit, reloaded after a step back and forth, and stored pictures that are
// damaged or of another size. Also ColorLoad, the loader any scene may use.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/log.h"
#include "engine/render/png.h"
#include "game/state/picture_store.h"
#include "tests/game/makeup/makeup_fixture.h"

namespace makeuptest {
namespace {

const engine::Color kBrowInk{0.2f, 0.1f, 0.05f, 1};
const engine::Color kLipInk{0.85f, 0.1f, 0.35f, 1};
const engine::Color kLidInk{0.3f, 0.5f, 0.9f, 1};

engine::Color CentreOf(const engine::Image& img) {
    const uint8_t* p = img.At(img.width / 2, img.height / 2);
    return {p[0] / 255.f, p[1] / 255.f, p[2] / 255.f, p[3] / 255.f};
}

// Plays to `target`, painting the brows, the lids and the lips on the way.
void PlayPainting(MakeUpWorld& w, int target) {
    while (w.m().step < target) {
        game::MakeUpManager& m = w.m();
        if (m.step == 4) {
            w.controller->color = kBrowInk;
            w.PaintOver(*m.眉毛);
        } else if (m.step == 5) {
            w.controller->color = kLidInk;
            w.PaintOver(*m.眼影);
        } else if (m.step == 8) {
            w.controller->color = kLipInk;
            w.PaintOver(*m.口红);
        }
        w.AdvanceTo(m.step + 1);
    }
}

void Revisit(MakeUpWorld& w) {
    w.rt().LoadScene(1);
    w.Frames(1);
    w.Build();
}

TEST(MakeUpPictures, AreSavedAsPngsWhenTheirStepsAreLeft) {
    MakeUpWorld w;
    struct Saved {
        int after;  // the step whose advance saves them
        std::vector<const char*> names;
    };
    const Saved table[] = {{4, {"眉毛", "野生眉"}}, {5, {"眼影", "高光"}}, {6, {"眼线"}}, {8, {"口红"}}};
    for (const Saved& row : table) {
        PlayPainting(w, row.after);
        for (const char* n : row.names)
            EXPECT_FALSE(std::filesystem::exists(game::LevelDesign::Gallery::GetPath(n))) << n << " before its step";
        PlayPainting(w, row.after + 1);
        w.rt().Get<game::PictureWriter>().Flush();
        for (const char* n : row.names) {
            SCOPED_TRACE(n);
            engine::Image img;
            std::string error;
            ASSERT_TRUE(engine::ReadPngFile(game::LevelDesign::Gallery::GetPath(n), img, &error)) << error;
            EXPECT_EQ(img.width, kSurface);
            EXPECT_EQ(img.height, kSurface);
        }
    }
    engine::Image brows, lips;
    ASSERT_TRUE(game::MakeUpPictures::Read("眉毛", brows));
    ASSERT_TRUE(game::MakeUpPictures::Read("口红", lips));
    EXPECT_TRUE(Near(CentreOf(brows), kBrowInk, 0.03f));
    EXPECT_TRUE(Near(CentreOf(lips), kLipInk, 0.03f));
    EXPECT_EQ(w.rt().Get<game::PictureWriter>().failed(), 0);
    // The files follow the store's rule: beside the persistent folder, its name followed by the picture's.
    EXPECT_TRUE(std::filesystem::exists(w.paths().persistent + "眉毛"));
}

TEST(MakeUpPictures, TheNextVisitStartsWithLastVisitsMakeUp) {
    MakeUpWorld w;
    PlayPainting(w, 9);
    Revisit(w);
    game::MakeUpManager& m = w.m();
    EXPECT_TRUE(Near(MakeUpWorld::Shown(*m.眉毛), kBrowInk, 0.03f));
    EXPECT_TRUE(Near(MakeUpWorld::Shown(*m.口红), kLipInk, 0.03f));
    EXPECT_TRUE(Near(MakeUpWorld::Shown(*m.眼影), kLidInk, 0.03f));
    // The wild brows to shave are the ones written last time.
    EXPECT_TRUE(Near(MakeUpWorld::Shown(*m.野生眉读), ScenePictureColor("野生眉写")));
    EXPECT_FALSE(m.眉毛->enabled());
    EXPECT_FALSE(m.口红->enabled());
}

TEST(MakeUpPictures, AStepBackAndForthReloadsThisVisitsEyeShadow) {
    MakeUpWorld w;
    PlayPainting(w, 6);  // the eye shadow is saved (its write may still be waiting)
    w.m().Remake();
    w.m().Remake();
    w.Frames(1);
    ASSERT_EQ(w.m().step, 4);
    w.PressNext();  // entering the eye shadow again reloads the saved picture
    EXPECT_TRUE(Near(MakeUpWorld::Shown(*w.m().眼影), kLidInk, 0.03f));
}

TEST(MakeUpPictures, TheShavedWildBrowsTakeNoPaintFromLaterTools) {
    MakeUpWorld w;
    w.AdvanceTo(5);
    w.controller->color = kLidInk;
    w.PaintOver(*w.m().野生眉读);
    w.PaintOver(*w.m().野生眉写);
    EXPECT_TRUE(Near(MakeUpWorld::Shown(*w.m().野生眉读), ScenePictureColor("野生眉读")));
    EXPECT_TRUE(Near(MakeUpWorld::Shown(*w.m().野生眉写), ScenePictureColor("野生眉写")));
}

// ---- stored pictures that are not what they should be ---------------------------------------------------

struct BadPicture {
    const char* name;
    std::function<void(const std::string& path)> store;
    bool warns;
    bool shows;  // the stored colour shows (else the scene picture)
};

const engine::Color kStored{0.1f, 0.8f, 0.3f, 1};

void WritePng(const std::string& path, int size) {
    engine::Image img(size, size, 4);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            uint8_t* p = img.At(x, y);
            p[0] = 26, p[1] = 204, p[2] = 77, p[3] = 255;
        }
    ASSERT_TRUE(engine::WritePngFile(path, img));
}

class BadPictures : public ::testing::TestWithParam<BadPicture> {};

TEST_P(BadPictures, NeverLoseTheScenePicture) {
    const BadPicture& c = GetParam();
    MakeUpWorld w;
    c.store(game::LevelDesign::Gallery::GetPath("口红"));
    const size_t lines = engine::Log::Count();
    Revisit(w);
    bool warned = false;
    for (const auto& l : engine::Log::Lines(lines))
        if (l.level == engine::LogLevel::Warning && l.text.find("口红") != std::string::npos) warned = true;
    EXPECT_EQ(warned, c.warns);
    const engine::Color shown = MakeUpWorld::Shown(*w.m().口红);
    if (c.shows)
        EXPECT_TRUE(Near(shown, kStored, 0.03f));
    else
        EXPECT_TRUE(Near(shown, ScenePictureColor("口红")));
    // Nothing stored is thrown away: the file is as it was until the lipstick is saved again.
    EXPECT_TRUE(std::filesystem::exists(game::LevelDesign::Gallery::GetPath("口红")));
}

INSTANTIATE_TEST_SUITE_P(
    Stored, BadPictures,
    ::testing::Values(BadPicture{"NotAPng", [](const std::string& p) { std::ofstream(p) << "not a picture"; }, true, false},
                      BadPicture{"CutShort",
                                 [](const std::string& p) {
                                     WritePng(p, 64);
                                     std::filesystem::resize_file(p, 60);
                                 },
                                 true, false},
                      BadPicture{"Empty", [](const std::string& p) { std::ofstream{p}; }, true, false},
                      BadPicture{"AnotherSize", [](const std::string& p) { WritePng(p, 16); }, false, true},
                      BadPicture{"Larger", [](const std::string& p) { WritePng(p, 200); }, false, true}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- ColorLoad ------------------------------------------------------------------------------------------

TEST(ColorLoad, ShowsTheSavedPictureOrKeepsTheSceneOneAndTakesNoPaint) {
    for (bool saved : {false, true}) {
        SCOPED_TRACE(saved ? "saved" : "never saved");
        MakeUpWorld w;
        if (saved) WritePng(game::LevelDesign::Gallery::GetPath("眼线"), kSurface);
        engine::GameObject& go = w.rt().CreateObject("loader");
        auto& load = go.AddComponent<game::ColorLoad>();
        load.PaintManager = w.m().眼线;
        load.name = "眼线";
        w.m().眼线->SetEnabled(true);
        w.m().眼线->Initialise();
        w.Frames(1);
        EXPECT_FALSE(w.m().眼线->enabled());
        EXPECT_TRUE(Near(MakeUpWorld::Shown(*w.m().眼线), saved ? kStored : ScenePictureColor("眼线"), 0.03f));
    }
}

}  // namespace
}  // namespace makeuptest
