// Shared fixture of the local ad simulator's tests: a fresh runtime with a small portrait screen, the
// renderer drawing headless (software), a green game camera underneath, the simulator installed in the
// AdsService, and helpers for frames, taps and pixel probes.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/core/core.h"
#include "engine/render/render.h"
#include "game/monetize/ad_manager.h"
#include "game/monetize/max_ad.h"
#include "services/ads/ads_service.h"
#include "services/ads/local_ad_layout.h"
#include "services/ads/local_ad_sdk.h"
#include "tests/support/pixels.h"

namespace adtest {

using gt_test::RGBA;
constexpr RGBA kGameGreen{0, 255, 0, 255};

inline engine::RuntimeConfig Config(int w, int h) {
    engine::RuntimeConfig c;
    c.screen.width = w;
    c.screen.height = h;
    c.screen.safeArea = {0, 0, float(w), float(h)};
    c.seed = 7;
    return c;
}

using gt_test::Probe;

// The game's test behaviour: counts what the game sees of the pointer.
struct PointerSpy : engine::Behaviour {
    int downs = 0, helds = 0, ups = 0;
    const char* TypeName() const override { return "PointerSpy"; }
    void Update() override {
        const engine::Input& in = runtime().input;
        downs += in.GetMouseButtonDown();
        helds += in.GetMouseButton();
        ups += in.GetMouseButtonUp();
    }
};

class LocalAdFixture : public ::testing::Test {
protected:
    explicit LocalAdFixture(services::LocalAdConfig config = Quick(), int w = 270, int h = 480)
        : rt(Config(w, h)) {
        engine::Log::SetEcho(false);
        auto s = std::make_unique<services::LocalAdSdk>(rt, config);
        sdk = s.get();
        rt.Get<services::AdsService>().Install(std::move(s));
        auto& cam = rt.CreateObject("Main Camera");
        cam.tag = "MainCamera";
        cam.transform.localPosition = {0, 0, -10};
        auto& c = cam.AddComponent<engine::Camera>();
        c.backgroundColor = {0, 1, 0, 1};
        c.orthographicSize = 2.4f;
        spy = &rt.CreateObject("spy").AddComponent<PointerSpy>();
    }

    // Loads that always fill: tests that are not about failures do not wait for retries.
    static services::LocalAdConfig Quick() {
        services::LocalAdConfig c;
        c.failRate = 0;
        return c;
    }

    game::Monetize::MaxAd& MakeDriver() {
        auto& go = rt.CreateObject("MaxAd");
        rt.BeginBuild();
        auto& d = go.AddComponent<game::Monetize::MaxAd>();
        d.sdkKey = "test-key";
        d.enableBanner = d.enableMediumBanner = d.enableInterstitial = d.enableExtraInterstitial = d.enableRv = true;
        d.androidBannerAdUnitId = "banner";
        d.androidMediumBannerAdUnitId = "mrec";
        d.androidInterstitialAdUnitId = "inter";
        d.androidExtraInterstitialAdUnitId = "extra";
        d.androidRvAdUnitId = "rv";
        d.addRevenue = [this](float r) {
            revenue += r;
            ++impressions;
        };
        rt.EndBuild();
        driver = &d;
        return d;
    }

    void Seconds(double s) {
        for (int i = 0, n = int(s * 60 + 0.5); i < n; ++i) rt.Frame(1.f / 60.f);
    }
    // Runs frames until `done` holds or `limit` seconds pass; false on time-out.
    template <class F>
    bool Until(F done, double limit = 10) {
        for (int i = 0, n = int(limit * 60); i < n; ++i) {
            if (done()) return true;
            rt.Frame(1.f / 60.f);
        }
        return done();
    }
    // The driver started and every full-screen unit loaded.
    void StartAndLoadAll() {
        MakeDriver();
        ASSERT_TRUE(Until([] {
            return game::Monetize::AdManager::IsInterstitialReady() &&
                   game::Monetize::AdManager::IsExtraInterstitialReady() && game::Monetize::AdManager::IsRvReady();
        }));
    }

    void Press(engine::Vec2 p) {
        rt.input.Queue({engine::PointerAction::Down, p});
        rt.Frame(1.f / 60.f);
    }
    void Release(engine::Vec2 p) {
        rt.input.Queue({engine::PointerAction::Up, p});
        rt.Frame(1.f / 60.f);
    }
    void Tap(engine::Vec2 p) {
        Press(p);
        Release(p);
    }
    engine::Vec2 CloseButton() const { return services::LocalAdLayout::CloseButton(W(), H()).Center(); }
    engine::Vec2 RewardClose() const { return services::LocalAdLayout::RewardCloseButton(W(), H()).Center(); }
    engine::Vec2 Middle() const { return {W() / 2.f, H() / 2.f}; }
    int W() const { return rt.screen.width; }
    int H() const { return rt.screen.height; }

    engine::Rect All() const { return {0, 0, float(W()), float(H())}; }
    // With GT_AD_SHOTS=<folder>, writes the picture there (to look at the screens).
    void Keep(const engine::Image& img, const std::string& name) {
        if (const char* dir = std::getenv("GT_AD_SHOTS")) engine::WritePngFile(std::string(dir) + "/" + name + ".png", img);
    }
    engine::Image Shot() { return rt.Get<engine::Renderer>().Screenshot(engine::PixelFormat::RGBA32); }
    // How many points of a grid over `r` (screen pixels) still show the game's green.
    int GreenPoints(const engine::Image& img, engine::Rect r, int n = 16) {
        int green = 0;
        for (int i = 0; i < n; ++i)
            for (int j = 0; j < n; ++j) {
                const int x = int(r.x + (float(i) + 0.5f) * r.w / float(n));
                const int y = int(r.y + (float(j) + 0.5f) * r.h / float(n));
                green += Probe(img, x, y) == kGameGreen;
            }
        return green;
    }

    engine::Runtime rt;
    services::LocalAdSdk* sdk = nullptr;
    PointerSpy* spy = nullptr;
    game::Monetize::MaxAd* driver = nullptr;
    float revenue = 0;
    int impressions = 0;
};

}  // namespace adtest
