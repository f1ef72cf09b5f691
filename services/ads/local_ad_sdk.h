// The window's mediation SDK: a local simulator that behaves like a real one as the game's driver sees it,
// with real ad screens drawn by the engine above everything else.
//
//   - InitializeSdk reports started after a short delay of frame time.
//   - A load completes after a random delay and fails now and then (no fill), so the driver's retry path
//     runs in play. Delays, failures and the creative shown come from the SDK's own seeded stream (drawn
//     from the runtime's random source), so a run with the same seed repeats and the game's own random
//     sequence does not depend on ad traffic.
//   - An interstitial is a full-screen product card with "Close in 3", then a close button (X).
//   - A rewarded video is an animated full-screen scene with a progress bar and "Reward in 5"; its close
//     button works from the start. Closed early: hidden, no reward. Run to the end: the reward, then a
//     "Close" button.
//   - Every impression (a full-screen ad displayed, a banner creative shown) pays a small revenue.
//   - Banners and medium rectangles are drawn at their position while shown; presses that start on them
//     do not reach the game, as with a real ad view.
//
// While a full-screen ad is up it holds the pointer (engine::Input capture: the game sees no press; the ad
// reads the raw pointer) and quiets the game's sound (the mixer's "BG Volume" and "Effects Volume" go to
// -80 dB and come back afterwards, unless the game set them meanwhile). The game keeps running: its timers,
// tweens and the SDK's own events go on with the frames.
//
// Events are raised from Tick only (main thread, once per frame from the AdsService).
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/random.h"
#include "services/ads/ad_sdk.h"

namespace engine {
class Runtime;
}

namespace services {

struct LocalAdConfig {
    float initDelay = 0.75f;                     // seconds from InitializeSdk to "started"
    float loadDelayMin = 0.3f, loadDelayMax = 2.0f;
    float failRate = 1.f / 6.f;                  // share of loads that come back with no fill
    float interstitialCountdown = 3;             // seconds before the interstitial can be closed
    float rewardedLength = 5;                    // seconds of video before the reward
    double revenueMin = 0.002, revenueMax = 0.02;             // per full-screen impression
    double bannerRevenueMin = 0.0002, bannerRevenueMax = 0.002;  // per banner / MRec impression
    float bannerRefresh = 30;                    // seconds a banner creative stays before the next one
    float bannerRetry = 5;                       // seconds before a banner whose load failed tries again
    bool quietGameSound = true;                  // mute the game's mixer groups during full-screen ads
    std::optional<uint64_t> seed;                // default: drawn once from the runtime's random source
};

// Error codes the simulator reports (the driver does not read them; logs and tests do).
enum LocalAdError : int {
    kLocalAdNoFill = 204,
    kLocalAdNotInitialized = -1,
    kLocalAdNotReady = -2,
    kLocalAdAlreadyShowing = -3,
};

enum class LocalAdKind { Interstitial, Rewarded };

// The full-screen ad on screen.
struct LocalFullScreenAd {
    LocalAdKind kind = LocalAdKind::Interstitial;
    std::string unit;
    int creative = 0;       // which fake product
    float elapsed = 0;      // seconds on screen
    bool closable = false;  // the close control is live (after the interstitial's countdown; at once for videos)
    bool rewardGranted = false;
};

struct LocalBanner {
    bool mrec = false;
    BannerPosition position = BannerPosition::TopLeft;
    engine::Color background{1, 1, 1, 1};
    bool visible = false;
    bool loaded = false;     // a creative is ready
    int creative = 0;
    float loadIn = 0;        // seconds until the pending load completes (when not loaded)
    float shownFor = 0;      // seconds the current creative has been on screen
    bool paid = false;       // the current creative's impression was reported
};

class LocalAdSdk : public AdSdk {
public:
    explicit LocalAdSdk(engine::Runtime& runtime, LocalAdConfig config = {});
    ~LocalAdSdk() override;
    LocalAdSdk(const LocalAdSdk&) = delete;
    LocalAdSdk& operator=(const LocalAdSdk&) = delete;

    void SetSdkKey(const std::string& key) override;
    void InitializeSdk() override;
    void CreateBanner(const std::string& unit, BannerPosition pos) override;
    void SetBannerBackgroundColor(const std::string& unit, float r, float g, float b, float a) override;
    void ShowBanner(const std::string& unit) override;
    void HideBanner(const std::string& unit) override;
    void CreateMRec(const std::string& unit, BannerPosition pos) override;
    void ShowMRec(const std::string& unit) override;
    void HideMRec(const std::string& unit) override;
    void LoadInterstitial(const std::string& unit) override;
    bool IsInterstitialReady(const std::string& unit) override;
    void ShowInterstitial(const std::string& unit) override;
    void LoadRewardedAd(const std::string& unit) override;
    bool IsRewardedAdReady(const std::string& unit) override;
    void ShowRewardedAd(const std::string& unit) override;
    void Tick(float dt) override;

    // Loads asked for from now on fail at this rate (0..1).
    void SetFailRate(float rate);

    // ---- what is going on (the overlay draws from these; tests read them)
    bool started() const { return started_; }
    const LocalAdConfig& config() const { return config_; }
    const std::optional<LocalFullScreenAd>& showing() const { return showing_; }
    const std::map<std::string, LocalBanner>& banners() const { return banners_; }
    // Seconds of the SDK's own clock (frame time since it was made): animations follow it.
    double now() const { return now_; }
    int loadsRequested() const { return loadsRequested_; }
    int loadsFailed() const { return loadsFailed_; }
    // The overlay object that draws the ads (made on the first Tick, in the persistent scene).
    engine::ObjectId overlay() const { return overlay_; }

    static constexpr const char* kSortingLayer = "Ads";
    static constexpr int kSortingLayerOrder = 1 << 20;  // above every game layer, UI included

private:
    struct PendingLoad {
        LocalAdKind kind;
        std::string unit;
        double dueAt;
        bool fills;
        int creative;
    };
    using Key = std::pair<LocalAdKind, std::string>;

    void RequestLoad(LocalAdKind kind, const std::string& unit);
    void Show(LocalAdKind kind, const std::string& unit);
    void Close();
    void DisplayFailed(LocalAdKind kind, const std::string& unit, int code);
    void Post(std::function<void()> event) { outbox_.push_back(std::move(event)); }
    void EnsureOverlay();
    void TickFullScreen(float dt);
    void TickBanners(float dt);
    void QuietSound();
    void RestoreSound();
    bool OnBanner(engine::Vec2 p) const;
    LocalBanner* FindBanner(const std::string& unit, bool mrec, const char* op);
    double Revenue(bool banner);

    engine::Runtime& runtime_;
    LocalAdConfig config_;
    engine::Random random_;
    double now_ = 0;
    bool keySet_ = false, initRequested_ = false, started_ = false;
    double startAt_ = 0;
    std::vector<PendingLoad> pending_;
    std::map<Key, int> loaded_;  // unit -> creative
    std::optional<LocalFullScreenAd> showing_;
    bool pressOnClose_ = false, pressOnBody_ = false, pressBeforeShow_ = false;
    std::map<std::string, LocalBanner> banners_;
    std::deque<std::function<void()>> outbox_;
    std::vector<std::pair<std::string, float>> quieted_;  // mixer parameter, value before the ad
    engine::ObjectId overlay_{};
    int loadsRequested_ = 0, loadsFailed_ = 0;
    int nextCreative_ = 0;
};

}  // namespace services
