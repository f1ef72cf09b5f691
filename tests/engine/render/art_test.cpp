// Art: SVG rasterization pixels at a density, clean edges, scene folders in parallel, the disk cache,
// missing art as a visible placeholder with a warning, the lint rules, and the repo's own art files.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>
#include <sys/stat.h>
#include <unistd.h>

#include "render_fixture.h"

using namespace engine;
using namespace rendertest;
namespace fs = std::filesystem;

namespace {

const char* kHalves = R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="50">
  <rect x="0" y="0" width="50" height="50" fill="#ff0000"/>
  <rect x="50" y="0" width="50" height="50" fill="#0000ff"/>
</svg>)svg";

const char* kDisc = R"svg(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 64 64" data-pivot="0.5 0">
  <circle cx="32" cy="32" r="24" fill="#ff2010"/>
</svg>)svg";

const char* kGradient = R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="20">
  <defs><linearGradient id="g" gradientUnits="userSpaceOnUse" x1="0" y1="0" x2="100" y2="0">
    <stop offset="0" stop-color="#000000"/><stop offset="1" stop-color="#ffffff"/></linearGradient></defs>
  <rect width="100" height="20" fill="url(#g)"/>
</svg>)svg";

RGBA At(const Image& img, int x, int yTopDown) {
    const uint8_t* p = img.At(x, yTopDown);
    return {p[0], p[1], p[2], p[3]};
}

struct TempDir {
    fs::path path;
    TempDir() {
        path = fs::temp_directory_path() /
               ("gt_art_" + std::to_string(::getpid()) + "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~TempDir() { fs::remove_all(path); }
    void Write(const std::string& rel, const std::string& text) const {
        fs::create_directories((path / rel).parent_path());
        std::ofstream(path / rel, std::ios::binary) << text;
    }
};

bool LogHas(const std::string& word, size_t since) {
    for (auto& l : Log::Lines(since))
        if (l.level == LogLevel::Warning && l.text.find(word) != std::string::npos) return true;
    return false;
}

}  // namespace

TEST(Art, RasterizesAtTheDensity) {
    for (float density : {1.f, 0.5f, 2.f}) {
        SCOPED_TRACE(density);
        Image img;
        std::string err;
        ASSERT_TRUE(RasterizeSvg(kHalves, density, img, &err)) << err;
        EXPECT_EQ(img.width, int(100 * density));
        EXPECT_EQ(img.height, int(50 * density));
        EXPECT_EQ(Str(At(img, int(20 * density), int(25 * density))), Str({255, 0, 0, 255}));
        EXPECT_EQ(Str(At(img, int(80 * density), int(25 * density))), Str({0, 0, 255, 255}));
    }
    // viewBox gives the size when width/height are absent; outside the disc is transparent.
    Image disc;
    ASSERT_TRUE(RasterizeSvg(kDisc, 1, disc));
    EXPECT_EQ(disc.width, 64);
    EXPECT_EQ(At(disc, 32, 32)[3], 255);
    EXPECT_EQ(At(disc, 2, 2)[3], 0);
    // A userSpaceOnUse gradient really varies.
    Image grad;
    ASSERT_TRUE(RasterizeSvg(kGradient, 1, grad));
    EXPECT_LT(At(grad, 5, 10)[0], 40);
    EXPECT_GT(At(grad, 95, 10)[0], 215);
}

// Art is rasterized at the scale the scenes are shown at: a tall phone keeps the design's width, a wide
// screen its height; neither gets pixels that are only scaled down again.
TEST(Art, DensityIsTheScaleTheScreenShowsTheDesignAt) {
    struct Case {
        int w, h;
        float density;
    };
    for (Case c : {Case{1080, 1920, 1.f}, Case{720, 1280, 2.f / 3.f}, Case{1440, 3200, 1440.f / 1080.f},
                   Case{1080, 2340, 1.f}, Case{1536, 2048, 2048.f / 1920.f}, Case{0, 1920, 1.f}}) {
        EXPECT_FLOAT_EQ(ArtDensity(c.w, c.h), c.density) << c.w << "x" << c.h;
    }
}

TEST(Art, EdgesCarryTheShapesColourNotBlack) {
    // Straight alpha with the colour kept in the soft edge: scaled or blended, no dark fringe appears.
    Image disc;
    ASSERT_TRUE(RasterizeSvg(kDisc, 3, disc));
    int edge = 0;
    for (int y = 0; y < disc.height; ++y)
        for (int x = 0; x < disc.width; ++x) {
            RGBA p = At(disc, x, y);
            if (p[3] == 0 || p[3] == 255) continue;
            ++edge;
            EXPECT_GT(p[0], 200) << x << "," << y << " " << Str(p);
        }
    EXPECT_GT(edge, 50);
}

TEST(Art, RefusesWhatIsNotSvg) {
    Image img;
    std::string err;
    EXPECT_FALSE(RasterizeSvg("not svg at all", 1, img, &err));
    EXPECT_FALSE(err.empty());
    EXPECT_FALSE(RasterizeSvgFile("/nonexistent/file.svg", 1, img, &err));
    EXPECT_NE(err.find("/nonexistent/file.svg"), std::string::npos);
}

class ArtCacheTest : public RenderFixture {
protected:
    TempDir dir;
    ArtCache& cache = rt.Get<ArtCache>();
    void SetUp() override {
        dir.Write("art/bath/halves.svg", kHalves);
        dir.Write("art/bath/disc.svg", kDisc);
        dir.Write("art/bath/gradient.svg", kGradient);
        dir.Write("art/bath/broken.svg", "<svg this is not closed");
        cache.Configure({(dir.path / "art").string(), (dir.path / "cache").string(), 4});
    }
};

TEST_F(ArtCacheTest, PreparesAFolderWithWorldSizesAndPivots) {
    size_t since = Log::Count();
    auto set = cache.Prepare("bath", 0.5f);  // a 540 x 960 screen
    EXPECT_EQ(set->names(), (std::vector<std::string>{"disc", "gradient", "halves"}));
    EXPECT_TRUE(LogHas("broken.svg", since));
    SpriteRef halves = set->Find("halves");
    ASSERT_TRUE(halves);
    EXPECT_EQ(halves->texture->width(), 50);
    EXPECT_FLOAT_EQ(halves->pixelsPerUnit, 50);
    EXPECT_FLOAT_EQ(halves->size().x, 1.0f);  // authored 100 px = 1 world unit on any screen
    EXPECT_EQ(halves->name, "bath/halves");
    EXPECT_EQ(set->Find("disc")->pivot, (Vec2{0.5f, 0}));
}

// Rig pieces cropped out of one layout: the anchor is a point of the layout, the pivot follows from the
// crop, and a framing draws the whole folder smaller or larger with the same pixels per unit.
TEST_F(ArtCacheTest, AnchoredPiecesAndFramings) {
    dir.Write("art/rig/arm.svg", R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="200"
        viewBox="300 500 100 200" data-anchor="325 550"><rect x="300" y="500" width="100" height="200" fill="#f00"/></svg>)svg");
    dir.Write("art/rig/dogs/tail.svg", R"svg(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 40 40"
        data-anchor="40 40"><rect width="40" height="40" fill="#00f"/></svg>)svg");
    auto full = cache.Prepare("rig", 1);
    SpriteRef arm = full->Find("arm");
    ASSERT_TRUE(arm);
    EXPECT_TRUE(arm->hasAnchor);
    EXPECT_EQ(arm->anchor, (Vec2{325, 550}));
    EXPECT_FLOAT_EQ(arm->pivot.x, 0.25f);
    EXPECT_FLOAT_EQ(arm->pivot.y, 0.75f);  // 50 of 200 below the top: y up
    EXPECT_FALSE(full->Find("nothing"));

    struct Case {
        const char* folder;
        int width;         // raster pixels of the arm (authored 100) at density 0.5
        float worldWidth;  // world units
    };
    const Case cases[] = {{"rig@40", 20, 0.4f}, {"rig@200", 100, 2.f}, {"rig@100", 50, 1.f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder);
        auto set = cache.Prepare(c.folder, 0.5f);
        SpriteRef a = set->Find("arm");
        ASSERT_TRUE(a);
        EXPECT_EQ(a->texture->width(), c.width);
        EXPECT_FLOAT_EQ(a->size().x, c.worldWidth);
        EXPECT_FLOAT_EQ(a->pivot.x, 0.25f);
        EXPECT_EQ(a->name, std::string(c.folder) + "/arm");
    }
    // A sub-folder with a framing, asked for by name, as a scene would.
    cache.Adopt(cache.Prepare("rig/dogs@50", 1), 2);
    SpriteRef tail = cache.Sprite("rig/dogs@50/tail");
    EXPECT_NE(tail, PlaceholderSprite());
    EXPECT_EQ(tail->texture->width(), 20);
    EXPECT_EQ(tail->pivot, (Vec2{1, 0}));
    // A framing that is not a percentage is refused with a warning, never read as another folder.
    for (const char* bad : {"rig@", "rig@abc", "rig@0", "rig@40x", "rig@5000"}) {
        size_t since = Log::Count();
        EXPECT_TRUE(cache.Prepare(bad, 1)->names().empty()) << bad;
        EXPECT_TRUE(LogHas("framing", since)) << bad;
    }
}

TEST_F(ArtCacheTest, DiskCacheServesTheSamePixelsAndMissesOnEdits) {
    auto first = cache.Prepare("bath", 1);
    EXPECT_EQ(first->rasterized, 3);
    auto second = cache.Prepare("bath", 1);
    EXPECT_EQ(second->fromCache, 3);
    EXPECT_EQ(second->rasterized, 0);
    for (auto& n : first->names())
        EXPECT_TRUE(first->Find(n)->texture->image().pixels == second->Find(n)->texture->image().pixels) << n;
    // Another density or an edited file is a miss; a damaged cache file is rasterized again.
    EXPECT_EQ(cache.Prepare("bath", 2)->rasterized, 3);
    dir.Write("art/bath/halves.svg", std::string(kHalves) + "\n");
    for (auto& e : fs::directory_iterator(dir.path / "cache")) std::ofstream(e.path(), std::ios::trunc) << "junk";
    auto third = cache.Prepare("bath", 1);
    EXPECT_EQ(third->rasterized, 3);
    EXPECT_TRUE(third->Find("disc")->texture->image().pixels == first->Find("disc")->texture->image().pixels);
}

// Whatever sits under a cache file's name (a FIFO, a link to /dev/zero, a huge sparse file) is a miss with
// a warning: the art is rasterized again and the cache file replaced, never a hang or a huge allocation.
TEST_F(ArtCacheTest, ACacheFileThatIsNotAFileIsRasterizedAgain) {
    auto first = cache.Prepare("bath", 1);
    ASSERT_EQ(first->rasterized, 3);
    struct Damage {
        const char* what;
        void (*apply)(const fs::path&);
    } const damages[] = {
        {"FIFO", [](const fs::path& f) { fs::remove(f); ASSERT_EQ(mkfifo(f.c_str(), 0644), 0); }},
        {"link to /dev/zero", [](const fs::path& f) { fs::remove(f); fs::create_symlink("/dev/zero", f); }},
        {"3 GB sparse", [](const fs::path& f) { fs::resize_file(f, uintmax_t(3) << 30); }},
    };
    for (const Damage& d : damages) {
        SCOPED_TRACE(d.what);
        std::vector<fs::path> files;
        for (auto& e : fs::directory_iterator(dir.path / "cache")) files.push_back(e.path());
        ASSERT_EQ(files.size(), 3u);
        for (const auto& f : files) d.apply(f);
        const size_t since = Log::Count();
        auto again = cache.Prepare("bath", 1);
        EXPECT_EQ(again->rasterized, 3);
        EXPECT_TRUE(again->Find("disc")->texture->image().pixels == first->Find("disc")->texture->image().pixels);
        EXPECT_TRUE(LogHas("not a regular file", since) || LogHas("over the limit", since));
        for (const auto& f : files) EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(f))) << f << " replaced";
    }
}

TEST_F(ArtCacheTest, ParallelRasterizationGivesTheSamePixels) {
    for (int i = 0; i < 12; ++i) dir.Write("art/many/d" + std::to_string(i) + ".svg", kDisc);
    cache.Configure({(dir.path / "art").string(), "", 1});
    auto serial = cache.Prepare("many", 2);
    cache.Configure({(dir.path / "art").string(), "", 8});
    auto parallel = cache.Prepare("many", 2);
    ASSERT_EQ(parallel->names().size(), 12u);
    for (auto& n : serial->names())
        EXPECT_TRUE(serial->Find(n)->texture->image().pixels == parallel->Find(n)->texture->image().pixels);
}

TEST_F(ArtCacheTest, MissingArtIsAPlaceholderAndAWarningNamingTheFile) {
    MakeCamera();
    cache.Adopt(cache.Prepare("bath", 1), 2);
    size_t since = Log::Count();
    SpriteRef ok = cache.Sprite("bath/halves");
    SpriteRef missing = cache.Sprite("bath/ball");
    SpriteRef noFolder = cache.Sprite("nowhere/thing");
    EXPECT_NE(ok, PlaceholderSprite());
    EXPECT_EQ(missing, PlaceholderSprite());
    EXPECT_EQ(noFolder, PlaceholderSprite());
    EXPECT_TRUE(LogHas("bath/ball.svg", since));
    EXPECT_TRUE(LogHas("nowhere", since));
    EXPECT_EQ(cache.requested(), (std::vector<std::string>{"bath/halves", "bath/ball", "nowhere/thing"}));
    EXPECT_EQ(cache.missing(), (std::vector<std::string>{"bath/ball", "nowhere/thing"}));
    EXPECT_FALSE(cache.Has("bath/other"));
    EXPECT_TRUE(cache.Has("bath/disc"));

    // The placeholder is visible: magenta and black squares.
    MakeSprite("missing", missing, {0, 0, 0});
    Image f = rt.Get<Renderer>().Screenshot();
    RGBA a = Probe(f, 540 - 45, 960 - 45), b = Probe(f, 540 - 35, 960 - 45);
    EXPECT_TRUE((Str(a) == Str({255, 0, 255, 255}) && Str(b) == Str({0, 0, 0, 255})) ||
                (Str(b) == Str({255, 0, 255, 255}) && Str(a) == Str({0, 0, 0, 255})))
        << Str(a) << " " << Str(b);
}

// Art prepared by a background load (off the main thread) gets its device copies made and uploaded at the
// ends of the frames before its scene is adopted, a budget of pixels a frame; art adopted meanwhile, art of
// a load given up and art prepared on the main thread are left to their first draw.
// A background load's art (prepared on a worker while its scene is held back behind a fade) waits packed,
// a few percent of its size, while the scene being left still shows. Once an overlay covers the screen,
// the art only the leaving scene holds lets its device copies go (the packed pixels stay: drawn again, the
// very pixels come back), a folder handed on to the coming scene keeps them, and the coming art is made
// into device copies and uploaded, a budget of pixels a frame. A scene that starts before its art is up
// gets the rest uploaded while the cover stays; one that starts uncovered draws (and uploads) it itself.
TEST_F(ArtCacheTest, ArtOfABackgroundLoadIsUploadedBehindTheCoverInPlaceOfTheLeavingScenes) {
    auto display = Display::CreateHeadless(64, 64);
    auto& renderer = rt.Get<Renderer>();
    renderer.Attach(display.get());
    rt.renderHook = [&renderer] { renderer.Render(); };
    // A picture bigger than a frame's budget, so that it takes more than one frame.
    dir.Write("art/room/wall.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="1000" height="2400">
      <rect width="1000" height="2400" fill="#3080c0"/></svg>)");
    dir.Write("art/room/door.svg", kDisc);
    dir.Write("art/shared/star.svg", kDisc);
    dir.Write("art/hall/wall.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="1000" height="2400">
      <rect width="1000" height="2400" fill="#c08030"/></svg>)");
    struct Sets {
        std::vector<std::shared_ptr<ArtSet>> sets;
    };
    std::shared_ptr<Sets> prepared[3];
    auto scene = [&](int index, std::vector<std::string> folders) {
        SceneDef def;
        def.name = "Scene" + std::to_string(index);
        def.prepare = [&, index, folders](const SceneLoadContext&) {
            auto out = std::make_shared<Sets>();
            for (const std::string& f : folders) out->sets.push_back(cache.Prepare(f, 1));
            prepared[index] = out;
            return std::static_pointer_cast<void>(out);
        };
        def.build = [&](Scene& built, std::shared_ptr<void> p) {
            for (auto& set : static_cast<Sets*>(p.get())->sets) cache.Adopt(set, built.buildIndex());
        };
        return def;
    };
    rt.SetSceneList({scene(0, {"bath", "shared"}), scene(1, {"room", "shared"}), scene(2, {"hall"})});
    auto textures = [](const ArtSet& set) {
        std::vector<Texture*> out;
        for (const std::string& n : set.names()) out.push_back(set.Find(n)->texture.get());
        return out;
    };
    auto ready = [](const Texture* t) { return t->native() != nullptr && t->dirtyRect().Empty(); };
    auto allReady = [&](const ArtSet& set) {
        auto ts = textures(set);
        return std::all_of(ts.begin(), ts.end(), ready);
    };
    auto noneMade = [&](const ArtSet& set) {
        auto ts = textures(set);
        return std::none_of(ts.begin(), ts.end(), [](const Texture* t) { return t->native() != nullptr; });
    };
    auto loadPrepared = [&](int index, bool allow) {
        auto load = rt.LoadSceneAsync(index);
        load->allowSceneActivation = allow;
        // The worker rasterizes meanwhile (slowly in a checked build): frames go on until it is done.
        for (int i = 0; i < 30000 && load->progress() < (allow ? 1.f : 0.9f); ++i) {
            rt.Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return load;
    };

    // The scene being left: its own folder and one the coming scene shares, both on the device.
    rt.StartWithScene(0);
    std::shared_ptr<ArtSet> bath = prepared[0]->sets[0], shared = prepared[0]->sets[1];
    for (ArtSet* set : {bath.get(), shared.get()})
        for (Texture* t : textures(*set))
            while (!renderer.Preload(*t, 1 << 24)) {}
    Texture& disc = *bath->Find("disc")->texture;
    ASSERT_TRUE(disc.restorable());
    const Image discPixels = disc.image();

    const int64_t cpuBefore = Texture::Live().pixelBytes;
    auto load = loadPrepared(1, false);
    std::shared_ptr<ArtSet> room = prepared[1]->sets[0];
    ASSERT_EQ(room->names().size(), 2u);
    EXPECT_EQ(prepared[1]->sets[1], shared) << "handed on as it is";
    for (Texture* t : textures(*room)) EXPECT_TRUE(t->cpuCopyReleased() && t->restorable());
    EXPECT_EQ(Texture::Live().pixelBytes, cpuBefore) << "the coming art waits packed";
    EXPECT_TRUE(cache.HasComingArt());
    for (int i = 0; i < 3; ++i) rt.Frame();
    EXPECT_TRUE(noneMade(*room)) << "nothing made while the leaving scene shows";
    EXPECT_TRUE(allReady(*bath));

    auto& coverObject = rt.CreateObject("cover");
    rt.DontDestroyOnLoad(coverObject);
    auto& cover = coverObject.AddComponent<OverlayBox>();
    cover.rect = {0, 0, 64, 64};
    cover.color = {0, 0, 0, 1};
    rt.Frame();
    EXPECT_TRUE(renderer.lastStats().screenCovered);
    EXPECT_TRUE(noneMade(*bath)) << "the leaving scene's own art let go";
    EXPECT_TRUE(allReady(*shared)) << "a folder the coming scene shares kept";
    EXPECT_FALSE(allReady(*room));  // 2.4 M pixels to make and upload, 2 M a frame
    int frames = 1;
    for (; frames < 10 && !allReady(*room); ++frames) rt.Frame();
    EXPECT_TRUE(allReady(*room));
    EXPECT_GE(frames, 3);  // making it counts its size, uploading it more than a frame's budget again
    EXPECT_LE(frames, 4);
    EXPECT_FALSE(cache.HasComingArt());
    load->allowSceneActivation = true;
    rt.Frame();
    ASSERT_EQ(rt.activeScene().buildIndex(), 1);
    EXPECT_TRUE(disc.image().pixels == discPixels.pixels) << "the let-go art comes back the same";

    // Started at once, still covered: its art goes up in the frames after.
    loadPrepared(2, true);
    ASSERT_EQ(rt.activeScene().buildIndex(), 2);
    std::shared_ptr<ArtSet> hall = prepared[2]->sets[0];
    EXPECT_TRUE(cache.HasComingArt());
    EXPECT_FALSE(allReady(*hall));
    for (int i = 0; i < 10 && cache.HasComingArt(); ++i) rt.Frame();
    EXPECT_FALSE(cache.HasComingArt());
    EXPECT_TRUE(allReady(*hall));

    // Started at once, uncovered: nothing made ahead, its first draws upload it.
    cover.color = {0, 0, 0, 0.5f};
    loadPrepared(1, true);
    ASSERT_EQ(rt.activeScene().buildIndex(), 1);
    rt.Frame();
    EXPECT_FALSE(cache.HasComingArt());
    EXPECT_TRUE(noneMade(*prepared[1]->sets[0]));
    rt.renderHook = nullptr;
    renderer.Attach(nullptr);
}

// The first scene's art, prepared on the main thread, keeps its CPU pixels until a frame is drawn (its
// first frame uploads them without unpacking anything); what that frame did not draw then keeps only its
// packed pixels, and reads back the same.
TEST_F(ArtCacheTest, ArtTheFirstFrameDidNotDrawKeepsOnlyItsPackedPixels) {
    auto display = Display::CreateHeadless(1080, 1920);
    auto& renderer = rt.Get<Renderer>();
    renderer.Attach(display.get());
    auto set = cache.Prepare("bath", 1);
    cache.Adopt(set, rt.activeScene().buildIndex());
    Texture& disc = *set->Find("disc")->texture;
    Texture& halves = *set->Find("halves")->texture;
    ASSERT_TRUE(halves.restorable());
    const Image halvesPixels = halves.image();
    MakeCamera();
    MakeSprite("disc", set->Find("disc"), {0, 0, 0});
    rt.Frame();  // nothing drawn: everything kept
    EXPECT_FALSE(halves.cpuCopyReleased());
    EXPECT_FALSE(disc.cpuCopyReleased());

    const int64_t before = Texture::Live().pixelBytes;
    rt.renderHook = [&renderer] { renderer.Render(); };
    rt.Frame();
    EXPECT_NE(disc.native(), nullptr);
    EXPECT_TRUE(disc.cpuCopyReleased()) << "drawn: held by its device copy";
    EXPECT_EQ(halves.native(), nullptr);
    EXPECT_TRUE(halves.cpuCopyReleased()) << "not drawn: held packed";
    EXPECT_LE(Texture::Live().pixelBytes, before - int64_t(halvesPixels.pixels.size()) - int64_t(disc.width()) * disc.height() * 4);
    EXPECT_TRUE(halves.image().pixels == halvesPixels.pixels);
    rt.renderHook = nullptr;
    renderer.Attach(nullptr);
}

TEST_F(ArtCacheTest, ArtIsReleasedWithItsScene) {
    cache.Adopt(cache.Prepare("bath", 1), 2);
    cache.Adopt(std::make_shared<ArtSet>("common", 1.f), ArtCache::kProcessWide);
    EXPECT_EQ(cache.loadedFolders(), (std::vector<std::string>{"bath", "common"}));
    Scene other(rt, 4, "MakeUp", false);
    cache.OnSceneEnding(other);
    EXPECT_EQ(cache.loadedFolders().size(), 2u);
    Scene bath(rt, 2, "Bath", false);
    cache.OnSceneEnding(bath);
    EXPECT_EQ(cache.loadedFolders(), (std::vector<std::string>{"common"}));
}

// A scene prepares its folders while the scene before it still holds them (the load runs during the
// fade): a folder held at the same density is handed on as it is, the same textures (nothing read or
// uploaded again, no second copy); another density, or a folder nobody holds any more, is prepared anew.
TEST_F(ArtCacheTest, AFolderHeldNowIsHandedOnToTheNextScene) {
    auto hub = cache.Prepare("bath", 1);
    ASSERT_EQ(hub->rasterized, 3);
    cache.Adopt(hub, 0);
    auto next = cache.Prepare("bath", 1);
    EXPECT_EQ(next, hub);
    EXPECT_EQ(next->Find("disc")->texture, hub->Find("disc")->texture);
    EXPECT_NE(cache.Prepare("bath", 2), hub);

    Scene leaving(rt, 0, "Hub", false);
    cache.OnSceneEnding(leaving);
    cache.Adopt(next, 2);  // the next scene's build
    EXPECT_EQ(cache.Sprite("bath/disc")->texture, hub->Find("disc")->texture);
    // A process-wide holder keeps its folder when a scene adopts the same set.
    cache.Adopt(cache.Prepare("bath", 1), ArtCache::kProcessWide);
    cache.Adopt(cache.Prepare("bath", 1), 2);
    Scene bath(rt, 2, "Bath", false);
    cache.OnSceneEnding(bath);
    EXPECT_EQ(cache.loadedFolders(), (std::vector<std::string>{"bath"}));

    std::weak_ptr<Texture> disc = hub->Find("disc")->texture;
    hub.reset();
    next.reset();
    cache.Adopt(std::make_shared<ArtSet>("bath", 1.f), 3);  // the folder held is another set now
    EXPECT_TRUE(disc.expired()) << "the cache keeps nothing it no longer holds";
    Scene third(rt, 3, "Dressing", false);
    cache.OnSceneEnding(third);
    EXPECT_EQ(cache.Prepare("bath", 1)->fromCache, 3) << "held by nobody: read again";
}

TEST(ArtLint, FlagsWhatTheLoaderCannotDraw) {
    struct Case {
        const char* what;
        std::string svg;
        int issues;
        int line;
    };
    auto wrap = [](const std::string& body) {
        return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\" height=\"10\">\n" + body + "\n</svg>";
    };
    const Case cases[] = {
        {"plain shapes", wrap("<rect width=\"5\" height=\"5\" fill=\"red\"/>"), 0, 0},
        {"text", wrap("<text x=\"1\" y=\"5\">Hi</text>"), 1, 2},
        {"use", wrap("<use href=\"#a\"/>"), 1, 2},
        {"pattern", wrap("<defs><pattern id=\"p\"/></defs>"), 1, 2},
        {"image", wrap("<image href=\"x.png\"/>"), 1, 2},
        {"clipPath and its use", wrap("<clipPath id=\"c\"><rect/></clipPath>\n<g clip-path=\"url(#c)\"/>"), 2, 2},
        {"mask", wrap("<mask id=\"m\"/>"), 1, 2},
        {"filter in CSS", wrap("<style>.a{filter: url(#f)}</style>"), 1, 2},
        {"bounding-box gradient", wrap("<linearGradient id=\"g\" x1=\"0\" y1=\"0\" x2=\"1\" y2=\"0\"/>"), 1, 2},
        {"percentage gradient", wrap("<linearGradient id=\"g\" x1=\"0%\" y1=\"0%\" x2=\"100%\" y2=\"0%\"/>"), 0, 0},
        {"user-space gradient", wrap("<linearGradient id=\"g\" gradientUnits=\"userSpaceOnUse\" x1=\"0\" x2=\"10\"/>"), 0, 0},
        {"default gradient coordinates", wrap("<linearGradient id=\"g\"><stop offset=\"0\"/></linearGradient>"), 0, 0},
        {"radial gradient", wrap("<radialGradient id=\"r\" cx=\"0.5\" cy=\"0.5\" r=\"0.5\"/>"), 0, 0},
        {"a word 'text' in an id is fine", wrap("<rect id=\"textbox\" width=\"1\" height=\"1\"/>"), 0, 0},
        {"anchor inside the viewBox", "<svg viewBox=\"10 10 20 20\" data-anchor=\"15 30\"/>", 0, 0},
        {"anchor outside the viewBox", "<svg viewBox=\"10 10 20 20\" data-anchor=\"5 15\"/>", 1, 1},
        {"anchor without a viewBox", "<svg width=\"20\" height=\"20\" data-anchor=\"5 5\"/>", 1, 1},
        {"anchor that is not numbers", "<svg viewBox=\"0 0 20 20\" data-anchor=\"left\"/>", 1, 1},
        {"anchor and pivot", "<svg viewBox=\"0 0 20 20\" data-anchor=\"5 5\" data-pivot=\"0 0\"/>", 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto issues = LintSvg(c.svg, "x.svg");
        EXPECT_EQ(int(issues.size()), c.issues);
        if (c.issues && !issues.empty()) {
            EXPECT_EQ(issues[0].line, c.line);
            EXPECT_EQ(issues[0].file, "x.svg");
        }
    }
}

TEST(ArtLint, EveryArtFileOfTheGameFollowsTheRules) {
    const std::string root = std::string(GT_SOURCE_DIR) + "/content/art";
    std::string report;
    for (auto& i : LintArtFolder(root)) report += i.file + ":" + std::to_string(i.line) + ": " + i.message + "\n";
    EXPECT_TRUE(report.empty()) << report;
}

// The character rig's pieces are put back together by their anchors: each must carry one, and none may
// be cut off by its own frame (a straight edge where the crop was too tight).
TEST(ArtLint, RigPiecesHaveAnchorsAndNothingTouchesTheirFrame) {
    const fs::path root = fs::path(GT_SOURCE_DIR) / "content/art/character";
    int pieces = 0;
    for (auto& e : fs::recursive_directory_iterator(root)) {
        if (e.path().extension() != ".svg") continue;
        ++pieces;
        SCOPED_TRACE(e.path().string());
        std::ifstream f(e.path(), std::ios::binary);
        std::stringstream ss;
        ss << f.rdbuf();
        EXPECT_NE(ss.str().find("data-anchor="), std::string::npos);
        Image img;
        std::string err;
        ASSERT_TRUE(RasterizeSvg(ss.str(), 1, img, &err)) << err;
        int touching = 0;
        for (int x = 0; x < img.width; ++x) touching += (img.At(x, 0)[3] > 8) + (img.At(x, img.height - 1)[3] > 8);
        for (int y = 0; y < img.height; ++y) touching += (img.At(0, y)[3] > 8) + (img.At(img.width - 1, y)[3] > 8);
        EXPECT_EQ(touching, 0) << "pixels of the drawing on the edge of its viewBox";
    }
    EXPECT_GE(pieces, 40);
}

// A drawing that runs past its frame shows a straight edge where the frame cuts it (a cloud with a flat
// side, a bubble with a flat top). Art that fills its frame (backgrounds, panels with rounded corners)
// covers nearly whole edges and is fine; what is flagged is an edge covered only in small part. The listed art runs off its frame
// on purpose.
TEST(ArtLint, NoDrawingIsCutByItsFrame) {
    const fs::path root = fs::path(GT_SOURCE_DIR) / "content/art";
    const std::vector<std::string> meantToRunOff = {
        "common/sign_board",  // the posts stand on the ground below the frame
        "bath/shower",        // the pipe comes down from the ceiling
        "makeup/lipstick_tip", "makeup/liner_tip",  // they join their tool's body
        "makeup/face/brows_",  // stray hairs; the layers keep the size of the painted brows
        "manicure/hand/piece_", "manicure/hand/meter_",  // nail pieces meet the finger
        "pets/bar_fill",      // the progress bar stretches it over its whole frame
    };
    std::string report;
    int files = 0;
    for (auto& e : fs::recursive_directory_iterator(root)) {
        if (e.path().extension() != ".svg") continue;
        const std::string name = fs::relative(e.path(), root).replace_extension().generic_string();
        if (std::any_of(meantToRunOff.begin(), meantToRunOff.end(),
                        [&](const std::string& p) { return name.rfind(p, 0) == 0; }))
            continue;
        ++files;
        Image img;
        std::string err;
        if (!RasterizeSvgFile(e.path().string(), 1, img, &err)) {
            report += name + ": " + err + "\n";
            continue;
        }
        const auto solid = [&](int x, int y) { return img.At(x, y)[3] > 128; };
        struct Edge { const char* side; int covered, length; };
        Edge edges[4] = {{"top", 0, img.width}, {"bottom", 0, img.width}, {"left", 0, img.height}, {"right", 0, img.height}};
        for (int x = 0; x < img.width; ++x) edges[0].covered += solid(x, 0), edges[1].covered += solid(x, img.height - 1);
        for (int y = 0; y < img.height; ++y) edges[2].covered += solid(0, y), edges[3].covered += solid(img.width - 1, y);
        for (const Edge& edge : edges)
            if (edge.covered > 0 && edge.covered * 100 < edge.length * 85)
                report += name + ": cut on the " + edge.side + " (" + std::to_string(edge.covered) + " of " +
                          std::to_string(edge.length) + " pixels)\n";
    }
    EXPECT_GE(files, 300);
    EXPECT_TRUE(report.empty()) << report;
}
