// Display: the window front-end's event pump under SDL's dummy video driver (pointer in screen pixels
// with a lower-left origin, touch as the pointer, resize, F12, close) and headless resizing.
// This test pushes SDL events, so it includes SDL: it belongs to engine/render, the module that owns SDL.
#include <SDL.h>

#include <cstdlib>

#include "engine/render/device.h"
#include "render_fixture.h"

using namespace engine;
using namespace rendertest;

namespace {

void Push(SDL_Event e) { SDL_PushEvent(&e); }

SDL_Event Mouse(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x, e.motion.y = y;
    } else {
        e.button.button = SDL_BUTTON_LEFT, e.button.x = x, e.button.y = y;
    }
    return e;
}

}  // namespace

TEST(Display, WindowEventsFeedTheRuntime) {
    // SDL's dummy video driver: a window without a screen, the same on every machine.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    Log::SetEcho(false);
    Runtime rt(Config(540, 960));
    std::string err;
    auto d = Display::CreateWindow("test", 540, 960, &err);
    if (!d) GTEST_SKIP() << "no video driver: " << err;
    EXPECT_FALSE(d->headless());
    ASSERT_EQ(d->width(), 540);
    d->PumpEvents(rt);  // drain the window's own start-up events

    Push(Mouse(SDL_MOUSEBUTTONDOWN, 10, 20));
    d->PumpEvents(rt);
    rt.input.Sample();
    EXPECT_TRUE(rt.input.GetMouseButtonDown());
    EXPECT_NEAR(rt.input.mousePosition().x, 10.5f, 1e-3);
    EXPECT_NEAR(rt.input.mousePosition().y, 960 - 20.5f, 1e-3);  // y up from the bottom
    Push(Mouse(SDL_MOUSEBUTTONUP, 30, 900));
    d->PumpEvents(rt);
    rt.input.Sample();
    EXPECT_TRUE(rt.input.GetMouseButtonUp());
    EXPECT_NEAR(rt.input.mousePosition().y, 59.5f, 1e-3);

    // A finger is the pointer too (normalized coordinates); a second finger is ignored.
    SDL_Event f{};
    f.type = SDL_FINGERDOWN;
    f.tfinger.fingerId = 7;
    f.tfinger.x = 0.5f, f.tfinger.y = 0.25f;
    Push(f);
    SDL_Event other = f;
    other.tfinger.fingerId = 8;
    other.tfinger.x = 0.9f;
    Push(other);
    d->PumpEvents(rt);
    rt.input.Sample();
    EXPECT_TRUE(rt.input.GetMouseButtonDown());
    EXPECT_NEAR(rt.input.mousePosition().x, 270, 1e-3);
    EXPECT_NEAR(rt.input.mousePosition().y, 720, 1e-3);
    f.type = SDL_FINGERUP;
    Push(f);
    d->PumpEvents(rt);
    rt.input.Sample();
    EXPECT_TRUE(rt.input.GetMouseButtonUp());

    int shots = 0;
    d->onScreenshot = [&] { ++shots; };
    SDL_Event k{};
    k.type = SDL_KEYDOWN;
    k.key.keysym.sym = SDLK_F12;
    Push(k);
    d->PumpEvents(rt);
    EXPECT_EQ(shots, 1);

    // A resize reaches runtime.screen; the renderer then draws at the new size.
    d->Resize(600, 800);
    d->PumpEvents(rt);
    EXPECT_EQ(rt.screen.width, d->width());
    EXPECT_EQ(rt.screen.height, d->height());

    EXPECT_FALSE(d->quitRequested());
    SDL_Event q{};
    q.type = SDL_QUIT;
    Push(q);
    d->PumpEvents(rt);
    EXPECT_TRUE(d->quitRequested());

    // Drawing into the window and reading it back works like headless.
    auto& r = rt.Get<Renderer>();
    r.Attach(d.get());
    auto& cam = rt.CreateObject("cam").AddComponent<Camera>();
    cam.backgroundColor = {1, 0, 0, 1};
    Image shot = r.Screenshot();
    EXPECT_EQ(shot.width, d->width());
    EXPECT_EQ(Str(Probe(shot, 5, 5)), Str({255, 0, 0, 255}));
    d->Present();
    r.Attach(nullptr);
    d.reset();
    SDL_Quit();  // SDL keeps hints and driver state until it quits; the process ends here in effect
}

TEST(Display, HeadlessResizes) {
    auto d = Display::CreateHeadless(64, 32);
    ASSERT_TRUE(d);
    EXPECT_TRUE(d->headless());
    EXPECT_EQ(d->rendererName(), "software");
    d->Resize(128, 16);
    EXPECT_EQ(d->width(), 128);
    EXPECT_EQ(d->height(), 16);
}

// Device copies of big textures let go are kept for the next texture of the same size, within the budget
// (the oldest go first), for a while only, and never past the device's own textures.
TEST(Display, KeepsBigDeviceCopiesForTheNextTextureOfTheirSize) {
    auto d = Display::CreateHeadless(64, 32);
    ASSERT_TRUE(d);
    render_detail::Device& dev = d->device();
    auto realized = [&](int w, int h) {
        auto t = Texture::Create(w, h);
        EXPECT_NE(dev.Realize(*t), nullptr);
        return t;
    };
    const int w = 1280, h = 1024;  // 5 MB, the smallest kind kept is 4 MB
    realized(w, h).reset();  // a size nobody asked for (a leaving scene's background): not kept
    EXPECT_TRUE(dev.spares.empty());
    dev.Reserve(w, h, 0);
    dev.Reserve(w, h - 1, 0);
    realized(w, h).reset();
    ASSERT_EQ(dev.spares.size(), 1u);
    realized(w, h - 1).reset();  // another size asked for: a fresh copy, then kept too
    EXPECT_EQ(dev.spares.size(), 2u);
    auto again = realized(w, h);  // takes the one of its size
    ASSERT_EQ(dev.spares.size(), 1u);
    EXPECT_EQ(dev.spares.front().h, h - 1);
    realized(64, 64).reset();  // small ones are cheap to make: not kept
    EXPECT_EQ(dev.spares.size(), 1u);

    // Within the budget: the oldest go first.
    dev.DropSpares();
    dev.Reserve(w, h, 0);
    const int perBudget = int(render_detail::Device::kSpareBudget / (size_t(w) * size_t(h) * 4));
    {
        std::vector<TextureRef> many;
        for (int i = 0; i < perBudget + 2; ++i) many.push_back(realized(w, h));
        SDL_Texture* first = many.front()->native()->texture;
        SDL_Texture* last = many.back()->native()->texture;
        many.clear();
        ASSERT_EQ(dev.spares.size(), size_t(perBudget));
        EXPECT_LE(dev.spareBytes, render_detail::Device::kSpareBudget);
        EXPECT_EQ(dev.spares.back().texture, last);
        for (auto& s : dev.spares) EXPECT_NE(s.texture, first);
    }
    // Made ahead, up to the count asked (and the budget).
    dev.DropSpares();
    dev.Reserve(w, h, 2);
    EXPECT_EQ(dev.spares.size(), 2u);
    dev.Reserve(w, h, 2);
    EXPECT_EQ(dev.spares.size(), 2u);
    dev.Reserve(w, h, 1000);
    EXPECT_EQ(dev.spares.size(), size_t(perBudget));
    // Unused for two seconds of frames: destroyed.
    for (int i = 0; i < 119; ++i) dev.SweepScaledCopies(), dev.SweepSpares();
    EXPECT_EQ(dev.spares.size(), size_t(perBudget));
    dev.SweepScaledCopies(), dev.SweepSpares();
    EXPECT_TRUE(dev.spares.empty());
    EXPECT_EQ(dev.spareBytes, 0u);
    // A resize releases the device's textures: the spares go with them.
    again.reset();
    EXPECT_EQ(dev.spares.size(), 1u);
    d->Resize(32, 32);
    EXPECT_TRUE(d->device().spares.empty());
    // Ten seconds after its size was last asked for or taken, a copy let go is not kept.
    render_detail::Device& after = d->device();
    after.Reserve(w, h, 0);
    auto late = Texture::Create(w, h);
    ASSERT_NE(after.Realize(*late), nullptr);
    for (int i = 0; i < 600; ++i) after.SweepScaledCopies(), after.SweepSpares();
    late.reset();
    EXPECT_TRUE(after.spares.empty());
}

// The window leaves a CPU-rasterized OpenGL for SDL's own software renderer; a GPU's renderer string
// must never be mistaken for one.
TEST(Display, TellsACpuRasterizerFromAGpu) {
    struct Case {
        const char* gl;
        bool software;
    };
    for (Case c : {Case{"llvmpipe (LLVM 15.0.6, 256 bits)", true}, Case{"softpipe", true},
                   Case{"Mesa X11 swrast", true}, Case{"Software Rasterizer", true},
                   Case{"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false}, Case{"AMD Radeon RX 6600 (radeonsi)", false},
                   Case{"NVIDIA GeForce GTX 1060/PCIe/SSE2", false}, Case{"", false}})
        EXPECT_EQ(engine::IsSoftwareOpenGl(c.gl), c.software) << c.gl;
}
