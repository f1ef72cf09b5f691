// Memory over scene round trips, played as the memory script plays them (hub -> bath -> hub, a
// screenshot in each scene so every texture is drawn as in a window): a scene's textures go with it, so
// the second trip ends with exactly the textures and device copies the first one ended with, and art the
// screen has drawn is held once (its device copy) rather than twice.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"
#include "tests/e2e/driver.h"
#include "tests/e2e/hub_util.h"

namespace {

using e2e::GameDriver;
using e2e::Json;
using namespace hub_e2e;

struct Held {
    engine::LiveTextures cpu;
    engine::DeviceMemory device;
};

Held Measure(GameDriver& g) {
    return {engine::Texture::Live(), g.runtime().Get<engine::Renderer>().deviceMemory()};
}

void Shot(GameDriver& g) { g.Ok({{"cmd", "screenshot"}, {"path", "shots/s.png"}}); }

Held RoundTrip(GameDriver& g, Held* inBath = nullptr) {
    Tap(g, "BathBuilding");
    WaitScene(g, 2, 20);
    Wait(g, 1.5);
    Shot(g);
    if (inBath) *inBath = Measure(g);
    Tap(g, "backButton");
    WaitScene(g, 0, 20);
    Wait(g, 1.5);
    Shot(g);
    return Measure(g);
}

TEST(SceneMemory, ARoundTripLeavesNoTexturesBehind) {
    GameDriver g;
    PastLoading(g);
    Shot(g);
    const Held hub = Measure(g);
    Held bath;
    const Held first = RoundTrip(g, &bath);
    const Held second = RoundTrip(g);

    EXPECT_EQ(second.cpu.count, first.cpu.count);
    EXPECT_EQ(second.cpu.pixelBytes, first.cpu.pixelBytes);
    EXPECT_EQ(second.device.copies, first.device.copies);
    EXPECT_EQ(second.device.copyBytes, first.device.copyBytes);
    // Back in the hub with no more than it held at the start (within the odd text that changed, like a
    // coin count), all counted together: the first start holds the art it never drew on the CPU, the hub
    // entered again (its art prepared in the background) keeps that art packed; drawn art is held by its
    // device copy either way.
    const auto total = [](const Held& h) { return h.device.copyBytes + h.cpu.pixelBytes + h.cpu.packedBytes; };
    EXPECT_LE(double(total(first)), 1.05 * double(total(hub)))
        << "device " << first.device.copyBytes << " + cpu " << first.cpu.pixelBytes << " + packed "
        << first.cpu.packedBytes << ", at the start " << hub.device.copyBytes << " + " << hub.cpu.pixelBytes
        << " + " << hub.cpu.packedBytes;
    EXPECT_GE(first.device.copyBytes, hub.device.copyBytes * 95 / 100) << "what the hub draws is on the device";
    // The bath holds its own art while it runs (its wall alone is a screenful: 8 MB at 1080 x 1920) ...
    EXPECT_GT(bath.device.copyBytes, hub.device.copyBytes);
    // ... and art on the screen is held once, by its device copy; its pixels still read back the same.
    engine::GameObject* house = g.runtime().Find("BathBuilding");
    ASSERT_NE(house, nullptr);
    auto* drawn = house->GetComponent<engine::SpriteRenderer>();
    ASSERT_TRUE(drawn && drawn->sprite && drawn->sprite->texture);
    const engine::Texture& art = *drawn->sprite->texture;
    EXPECT_TRUE(art.cpuCopyReleased()) << art.name;
    const int64_t before = engine::Texture::Live().pixelBytes;
    const engine::Image& pixels = art.image();
    EXPECT_EQ(engine::Texture::Live().pixelBytes, before + int64_t(art.width()) * art.height() * 4);
    bool ink = false;
    for (size_t i = 3; i < pixels.pixels.size(); i += 4) ink = ink || pixels.pixels[i] == 255;
    EXPECT_TRUE(ink) << "read back from the device copy, not blank";
}

}  // namespace
