// The story viewer: the page timing, the views taking turns, the size rule, the return to the hub, a viewer
// entered without a story, and the pictures made ahead on the worker.
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <thread>

#include "engine/render/render.h"
#include "tests/game/stories/stories_fixture.h"

using namespace stories_test;

namespace {

struct StoryViewer : StoriesWorld {
    // Scene 6 entered the way a bubble enters it: the story chosen, then a direct load.
    void Enter(game::StoryRef story, float needTime = 1, int w = 1080, int h = 1920) {
        BootStories(w, h);
        rt().SetSceneList({Scene("Hub", 0), Scene("One", 0), Scene("Two", 0), Scene("Three", 0), Scene("Four", 0),
                           Scene("Five", 0),
                           {"Story", nullptr, [needTime](engine::Scene&, std::shared_ptr<void>) { BuildViewer(needTime); }}});
        rt().StartWithScene(0);
        rt().Frame();
        game::StoryBubbleManager::SetCurrentStory(std::move(story));
        rt().LoadScene(6);
        rt().Frame();  // the load
        rt().Frame();  // the viewer's Start and first Update
    }
    std::string Shown() {
        auto* v = Viewer();
        if (!v || !v->currentView) return "";
        auto* img = v->currentView->image();
        return img && img->sprite ? img->sprite->name : "";
    }
    engine::Vec2 ViewSize(const char* name) { return engine::RectOf(*Find(name))->size(); }
};

}  // namespace

TEST_F(StoryViewer, PagesTurnAfterNeedTimeAndTheHubComesOneSecondAfterTheLast) {
    Enter(TestStory("S", 3));
    ASSERT_NE(Viewer(), nullptr);
    EXPECT_EQ(Shown(), "story/p0");
    // Record when each picture first shows and when the hub returns (frames of 1/60 s).
    std::vector<int> turnFrame;
    int hubFrame = -1;
    std::string last = Shown();
    for (int f = 1; f < 400 && hubFrame < 0; ++f) {
        rt().Frame();
        if (ActiveScene() == 0) {
            hubFrame = f;
            break;
        }
        if (Shown() != last) turnFrame.push_back(f), last = Shown();
    }
    ASSERT_EQ(turnFrame.size(), 2u);
    EXPECT_EQ(last, "story/p2");
    // stopTime passes 1 s strictly on the 61st frame after a turn; the excess is dropped at each turn.
    EXPECT_NEAR(turnFrame[0], 60, 1);
    EXPECT_NEAR(turnFrame[1] - turnFrame[0], 61, 1);
    EXPECT_NEAR(hubFrame - turnFrame[1], 61, 2);
}

TEST_F(StoryViewer, ViewsTakeTurnsWithTheirAnimations) {
    Enter(TestStory("S", 3), 1);
    game::StoryManager& m = *Viewer();
    game::StoryPage* first = m.currentView;
    game::StoryPage* second = m.nextView;
    EXPECT_TRUE(first->gameObject().activeSelf());
    EXPECT_FALSE(second->gameObject().activeSelf());
    EXPECT_FALSE(first->isMoving());  // shown at once
    Frames(60);
    EXPECT_EQ(m.index, 1);
    EXPECT_EQ(m.currentView, second);
    EXPECT_EQ(m.nextView, first);
    EXPECT_EQ(m.tempView, first);
    // The new page slides in over the old one, which stays until covered.
    EXPECT_TRUE(second->isMoving());
    EXPECT_TRUE(first->gameObject().activeSelf());
    EXPECT_GT(second->gameObject().transform.localPosition.x, 0);
    Frames(45);
    EXPECT_FALSE(second->isMoving());
    EXPECT_NEAR(second->gameObject().transform.localPosition.x, 0, 0.01);
    EXPECT_FALSE(first->gameObject().activeSelf());
    EXPECT_EQ(first->image()->sprite, nullptr);  // a covered page lets its picture go
    // The page turn has its sound.
    bool turned = false;
    for (auto& p : rt().Get<engine::Audio>().played()) turned |= p.name == "page-turn";
    EXPECT_TRUE(turned);
}

// A page turned away is not drawn while the coming page covers the whole screen (on a portrait phone from
// the turn on: the pictures overflow its sides), but is while it still shows beside the coming one; it is
// drawn again when its view comes back with a later page. Pictures count as covering only when opaque,
// which they are however their width rounds (the test art's 341.3 pixels leave a partly covered column).
TEST_F(StoryViewer, ACoveredPageIsNotDrawn) {
    struct Case {
        int w, h;
        bool drawnAtTheTurn, drawnMidSlide;
    };
    for (const Case& c : {Case{1080, 1920, false, false}, Case{1536, 2048, true, false}, Case{1920, 1080, true, true}}) {
        Enter(TestStory("S", 3), 1, c.w, c.h);
        game::StoryManager& m = *Viewer();
        game::StoryPage* first = m.currentView;
        Frames(60);
        ASSERT_EQ(m.index, 1) << c.w;
        EXPECT_TRUE(m.currentView->CoversScreen() || c.drawnAtTheTurn) << c.w;
        EXPECT_TRUE(first->gameObject().activeSelf()) << c.w;  // still there, drifting aside
        EXPECT_EQ(first->image()->enabled(), c.drawnAtTheTurn) << c.w;
        Frames(12);
        EXPECT_EQ(first->image()->enabled(), c.drawnMidSlide) << c.w;
        Frames(33);
        EXPECT_FALSE(first->gameObject().activeSelf()) << c.w;
        Frames(30);
        ASSERT_EQ(m.index, 2) << c.w;
        ASSERT_EQ(m.currentView, first) << c.w;
        EXPECT_TRUE(first->image()->enabled()) << c.w;
    }
}

// The viewer never draws a page before all of its pixels are on the drawing device. Pages are uploaded a
// few rows a frame here, too few to finish before their turn (the draw then uploads the rest), and from
// the third page on into device copies kept from the pages turned past, which still hold those pages'
// pixels. Every frame, each row read back is all one of the two pages that may show (the one turned to
// and the one it slides over): never black rows of a fresh copy, never an older page's.
TEST_F(StoryViewer, NeverDrawsAPageBeforeItIsAllThere) {
    const int shades[] = {0, 60, 120, 180};
    auto story = std::make_shared<game::Story>();
    story->name = "Big";
    for (int i = 0; i < 4; ++i) {
        // At the design's size, so that a 540 x 960 screen makes 1706 x 960 pages: big enough to be kept.
        std::string svg = PictureSvg(shades[i]);
        svg.replace(svg.find("width=\"192\""), 11, "width=\"1920\"");
        svg.replace(svg.find("height=\"108\""), 12, "height=\"1080\"");
        std::ofstream(artRoot() + "/story/big" + std::to_string(i) + ".svg") << svg;
        story->SpriteList.push_back("story/big" + std::to_string(i));
    }
    Enter(story, 1, 540, 960);
    game::StoryManager& m = *Viewer();
    m.uploadPerFrame = 1706 * 4;
    auto& renderer = rt().Get<engine::Renderer>();
    auto isPage = [&](const uint8_t* p, int page) {
        return page >= 0 && std::abs(p[0] - shades[page]) <= 2 && std::abs(p[1] - 40) <= 2 && std::abs(p[2] - 90) <= 2;
    };
    int badRows = 0, framesOnLast = 0;
    for (int f = 0; f < 240 && ActiveScene() == 6; ++f) {
        rt().Frame();
        if (ActiveScene() != 6) break;
        renderer.Render();
        framesOnLast += m.index == 3;
        for (int y : {0, 333, 959}) {
            const engine::Image row = renderer.ReadScreen(engine::PixelFormat::RGBA32, {0, y, 540, 1});
            for (int x = 0; x < row.width; ++x) {
                if (isPage(row.At(x, 0), m.index) || isPage(row.At(x, 0), m.index - 1)) continue;
                ++badRows;
                ADD_FAILURE() << "frame " << f << ", page " << m.index << ", row " << y << ", x " << x << ": "
                              << int(row.At(x, 0)[0]) << "," << int(row.At(x, 0)[1]) << "," << int(row.At(x, 0)[2]);
                break;
            }
        }
        if (badRows > 5) break;
    }
    EXPECT_GT(framesOnLast, 30);  // every page was shown
}

// The first page shows at once as its half-size preview, enlarged from a stretch the renderer keeps from
// the very first frame (the very pixels of the renderer's own enlargement), until the sharp page is all
// on the drawing device: it then takes over in place, without a jump (a picture's edges land where the
// preview had them), and the preview is let go. A phone whose enlarged preview hangs over both sides of
// the screen and a tablet where it lands exactly on them.
TEST_F(StoryViewer, ThePreviewShowsInPlaceUntilTheWholeSharpPageTakesOver) {
    // A picture of the design's size: a block of another colour over the lower right, from x 1000, y 300.
    std::ofstream(artRoot() + "/story/split.svg")
        << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"1920\" height=\"1080\" viewBox=\"0 0 1920 1080\">"
           "<rect width=\"1920\" height=\"1080\" fill=\"rgb(200,40,90)\"/>"
           "<rect x=\"1000\" y=\"300\" width=\"920\" height=\"780\" fill=\"rgb(30,160,220)\"/></svg>";
    auto story = std::make_shared<game::Story>(*TestStory("Split", 2));
    story->SpriteList[0] = "story/split";
    struct Case {
        int w, h;
        int previewHeight;
    };
    for (const Case& c : {Case{540, 960, 480}, Case{768, 1024, 512}}) {
        Enter(story, 100, c.w, c.h);  // no page turns
        game::StoryManager& m = *Viewer();
        engine::UiImage& shown = *m.currentView->image();
        ASSERT_TRUE(shown.sprite && shown.sprite->texture) << c.w;
        ASSERT_EQ(shown.sprite->texture->height(), c.previewHeight) << c.w;
        const std::weak_ptr<engine::Texture> preview = shown.sprite->texture;
        m.uploadPerFrame = c.w * 4 * 40;  // the sharp page's upload takes a dozen frames
        auto& renderer = rt().Get<engine::Renderer>();
        // Where the block's edges are on screen: the first column of a middle row and the first row (from
        // the top) of a right-hand column in its colour.
        auto edges = [&] {
            const engine::Image row = renderer.ReadScreen(engine::PixelFormat::RGBA32, {0, c.h / 2, c.w, 1});
            const engine::Image column = renderer.ReadScreen(engine::PixelFormat::RGBA32, {c.w - 8, 0, 1, c.h});
            int x = 0, y = 0;
            while (x < row.width && row.At(x, 0)[2] < 155) ++x;
            while (y < column.height && column.At(0, y)[2] < 155) ++y;
            return std::pair<int, int>{x, y};
        };
        renderer.Render();
        EXPECT_EQ(renderer.lastStats().keptStretches, 1) << c.w << ": kept from the first frame";
        const engine::Image kept = renderer.ReadScreen();
        renderer.SetTiledCopies(false);
        const engine::Image plain = renderer.Screenshot();
        renderer.SetTiledCopies(true);
        EXPECT_TRUE(kept.pixels == plain.pixels) << c.w << ": the renderer's own enlargement";
        const std::pair<int, int> previewEdges = edges();
        EXPECT_GT(previewEdges.first, 0) << c.w;
        EXPECT_LT(previewEdges.first, c.w) << c.w;
        EXPECT_GT(previewEdges.second, 0) << c.w;

        int previewFrames = 0, handOver = -1;
        for (int f = 0; f < 600 && handOver < 0; ++f) {
            rt().Frame();
            if (shown.sprite && shown.sprite->texture == preview.lock()) {
                renderer.Render();
                ++previewFrames;
                EXPECT_EQ(renderer.lastStats().keptStretches, 1) << c.w << ", frame " << f;
                std::this_thread::sleep_for(std::chrono::milliseconds(2));  // the worker runs in real time
                continue;
            }
            handOver = f;
            ASSERT_TRUE(shown.sprite && shown.sprite->texture) << c.w;
            EXPECT_EQ(shown.sprite, m.pictures()->Sharp(0)) << c.w;
            // Before the frame is drawn (a draw would upload the rest itself).
            EXPECT_TRUE(shown.sprite->texture->dirtyRect().Empty()) << c.w << ": shown before it was all uploaded";
            renderer.Render();
            EXPECT_EQ(renderer.lastStats().keptStretches, 0) << c.w;
            const std::pair<int, int> sharpEdges = edges();
            EXPECT_NEAR(sharpEdges.first, previewEdges.first, 1) << c.w << ": the block's left edge moved";
            EXPECT_NEAR(sharpEdges.second, previewEdges.second, 1) << c.w << ": the block's top edge moved";
        }
        ASSERT_GE(handOver, 0) << c.w << ": the sharp page never came";
        EXPECT_GE(previewFrames, 10) << c.w << ": its upload takes frames";
        // The preview is let go: its pixels freed on the pictures' worker.
        for (int f = 0; f < 200 && !preview.expired(); ++f) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            rt().Frame();
        }
        EXPECT_TRUE(preview.expired()) << c.w;
    }
}

TEST_F(StoryViewer, PicturesFillTheHeightOrTheScreen) {
    struct Case {
        int w, h;
        engine::Vec2 size;
    };
    const Case cases[] = {
        {1080, 1920, {1920.f / 1080.f * 1920.f, 1920}},  // portrait: the sides overflow
        {1536, 2048, {1920.f / 1080.f * 2048.f, 2048}},
        {1920, 1080, {1920, 1080}},                      // exactly 16:9
        {2400, 1080, {2400, 1080}},                      // wider than 16:9: stretched to the screen
    };
    for (const Case& c : cases) {
        Enter(TestStory("S", 2), 1, c.w, c.h);
        for (const char* v : {"currentView", "nextView"}) {
            EXPECT_NEAR(ViewSize(v).x, c.size.x, 1) << c.w << "x" << c.h << " " << v;  // whole pixels
            EXPECT_NEAR(ViewSize(v).y, c.size.y, 0.5) << c.w << "x" << c.h << " " << v;
        }
        EXPECT_EQ(Viewer()->Scaler->referenceResolution, (engine::Vec2{float(c.w), float(c.h)}));
        // Shown at once as a half-size preview, then rasterized at the drawn height (the test art is a tenth
        // of the design size).
        auto height = [&] { return Viewer()->currentView->image()->sprite->texture->height(); };
        const int preview = int(std::lround(c.h / 20.0)), full = int(std::lround(c.h / 10.0));
        EXPECT_TRUE(height() == preview || height() == full) << height();  // the worker may already be done
        for (int f = 0; f < 300 && height() != int(std::lround(c.h / 10.0)); ++f) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));  // the worker runs in real time
            rt().Frame();
        }
        EXPECT_EQ(height(), int(std::lround(c.h / 10.0)));
    }
}

TEST_F(StoryViewer, OnePictureReturnsAfterOneSecond) {
    Enter(TestStory("S", 1), 5);
    Frames(58);
    EXPECT_EQ(ActiveScene(), 6);
    Frames(6);
    EXPECT_EQ(ActiveScene(), 0);
}

TEST_F(StoryViewer, WithoutAStoryItWarnsAndReturnsAtOnce) {
    const size_t since = engine::Log::Lines().size();
    Enter(nullptr);
    EXPECT_EQ(ActiveScene(), 0);
    EXPECT_TRUE(Warned("no current story", since));
}

TEST_F(StoryViewer, AMissingPictureIsAPlaceholderAndTheStoryGoesOn) {
    auto story = std::make_shared<game::Story>(*TestStory("S", 2));
    story->SpriteList.insert(story->SpriteList.begin() + 1, "story/nowhere");
    const size_t since = engine::Log::Lines().size();
    Enter(story);
    Frames(62);
    EXPECT_EQ(Viewer()->index, 1);
    EXPECT_EQ(Viewer()->currentView->image()->sprite, engine::PlaceholderSprite());
    EXPECT_TRUE(Warned("story/nowhere", since));
    Frames(62);
    EXPECT_EQ(Shown(), "story/p1");
}

TEST(StoryPicturesTest, MakesAheadOfTheShownPageAndLetsPagesGo) {
    gt_test::TempDir art("gt-story-pics");
    std::filesystem::create_directories(art.path() + "/story");
    for (int i = 0; i < 5; ++i) std::ofstream(art.path() + "/story/p" + std::to_string(i) + ".svg") << PictureSvg(50 * i);
    engine::Log::SetEcho(false);
    engine::Runtime rt{engine::RuntimeConfig{}};
    auto& cache = rt.Get<engine::ArtCache>();
    cache.Configure({art.path(), art.path() + "/cache"});
    std::vector<std::string> names;
    for (int i = 0; i < 5; ++i) names.push_back("story/p" + std::to_string(i));
    {
        game::StoryPictures pics(cache, names, 1.f, 1);
        EXPECT_TRUE(pics.Ready(0));  // made at once
        EXPECT_EQ(pics.Get(1)->name, "story/p1");
        // The worker stops one past the page shown.
        EXPECT_FALSE(pics.Ready(2));
        pics.Showing(1);
        EXPECT_EQ(pics.Get(2)->texture->width(), 192);
        pics.Release(0);
        EXPECT_FALSE(pics.Ready(0));
        EXPECT_EQ(pics.Held(), 2);
        // Asked for out of order or after release: made on the spot.
        EXPECT_EQ(pics.Get(4)->name, "story/p4");
        EXPECT_EQ(pics.Get(0)->name, "story/p0");
        EXPECT_EQ(pics.Get(5), nullptr);
    }
    // Destroyed while the worker may be busy: it joins (no crash, no leak under the sanitizers).
    { game::StoryPictures pics(cache, names, 2.f, 3); }
    // With a preview: picture 0 at once at half size, then at full size from the worker.
    {
        game::StoryPictures pics(cache, names, 1.f, 1, 0.5f);
        EXPECT_EQ(pics.Get(0)->texture->width(), 96);
        for (int i = 0; i < 400 && !pics.Sharp(0); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        ASSERT_NE(pics.Sharp(0), nullptr);
        EXPECT_EQ(pics.Sharp(0)->texture->width(), 192);
        EXPECT_EQ(pics.Get(0), pics.Sharp(0));
        engine::SpriteRef one = pics.Get(1);
        EXPECT_EQ(pics.Sharp(1), one);  // made at full size, no preview
    }
    // Pages are opaque however the density rounds (192 x 1.005 leaves the last column partly covered), so
    // they are drawn as copies, not blended.
    {
        game::StoryPictures pics(cache, names, 1.005f, 1, 0.5f);
        for (size_t i : {size_t(0), size_t(1)}) {
            engine::SpriteRef p = i == 0 ? pics.Get(0) : pics.Get(1);  // the preview, then a sharp page
            ASSERT_EQ(p->texture->width(), i == 0 ? 96 : 193);
            EXPECT_TRUE(p->texture->opaque()) << i;
            EXPECT_EQ(p->texture->image().At(p->texture->width() - 1, 20)[3], 255) << i;
            EXPECT_EQ(p->texture->image().At(10, 10)[0], i == 0 ? 0 : 50) << i;  // the picture's own colour
        }
    }
    // The disk cache holds what was rasterized.
    int cached = 0;
    for (auto& e : std::filesystem::directory_iterator(art.path() + "/cache")) cached += e.path().extension() == ".px";
    EXPECT_GE(cached, 5);
    engine::Log::SetEcho(true);
}
