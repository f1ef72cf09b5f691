/*
 * Simulates an ad network on frame time: requests change state at once, and their results reach
 * the game later as events. Load calls queue pending entries, Tick moves the due ones into the
 * loaded map, and Show takes one from there to become the ad on screen. Tick also advances banners
 * and the full-screen ad, whose pointer handling leads to Close. Results go through one outbox
 * that Tick empties as its last step, so no handler runs inside the call that caused its event.
 * Without regular Tick calls nothing starts, loads, closes or is reported.
 */
#include "services/ads/local_ad_sdk.h"

#include <algorithm>
#include <cassert>

#include "engine/audio/audio.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/render/sorting.h"
#include "services/ads/local_ad_layout.h"
#include "services/ads/local_ad_view.h"

namespace services {

namespace {
const char* const kQuietedParameters[] = {"BG Volume", "Effects Volume"};
// Also the threshold in RestoreSound: a parameter still at or below this level counts as untouched
// by the game.
constexpr float kSilentDb = -80;
}  // namespace

LocalAdSdk::LocalAdSdk(engine::Runtime& runtime, LocalAdConfig config)
    : runtime_(runtime), config_(std::move(config)) {
    assert(config_.loadDelayMin >= 0 && config_.loadDelayMax >= config_.loadDelayMin && "LocalAdSdk: bad load delays");
    assert(config_.revenueMax >= config_.revenueMin && config_.bannerRevenueMax >= config_.bannerRevenueMin &&
           "LocalAdSdk: bad revenue range");
    // The test is for a seed being present, so a configured seed of 0 is used as given. Without
    // one, a single number is taken from the runtime's generator.
    random_.Seed(config_.seed ? *config_.seed : runtime_.random.NextU64());
    engine::SortingLayers::Instance().Set(kSortingLayer, kSortingLayerOrder);
}

LocalAdSdk::~LocalAdSdk() {
    // Give the pointer back and take the overlay down (when the SDK is replaced while the run goes on;
    // at the run's end the scenes, and the overlay with them, are already gone). The sound is left as it
    // is: at the run's end the mixer may already be gone.
    if (showing_) runtime_.input.SetCaptured(false);
    // The claim's callback holds this object's pointer, so it must not outlive the object.
    runtime_.input.SetPointerClaim(nullptr);
    if (engine::GameObject* g = runtime_.Resolve(overlay_)) runtime_.DestroyImmediate(*g);
}

// Full-screen loads already pending keep the outcome drawn when they were requested. Banners read
// the rate when their load comes due, so a change reaches those still loading.
void LocalAdSdk::SetFailRate(float rate) { config_.failRate = std::clamp(rate, 0.f, 1.f); }

// ---- start-up

// The key is a secret of the game's account: it is neither stored nor logged here.
void LocalAdSdk::SetSdkKey(const std::string&) { keySet_ = true; }

void LocalAdSdk::InitializeSdk() {
    // A repeated call must not push the start time back.
    if (initRequested_) return;
    initRequested_ = true;
    startAt_ = now_ + double(config_.initDelay);
}

// ---- banners and medium rectangles

LocalBanner* LocalAdSdk::FindBanner(const std::string& unit, bool mrec, const char* op) {
    // Banners and medium rectangles share one map keyed by unit, so a unit found with the other
    // kind counts as missing. Callers get a pointer into the map, or null after the warning, and
    // then do nothing.
    auto it = banners_.find(unit);
    if (it == banners_.end() || it->second.mrec != mrec) {
        engine::Log::Warning("ads", std::string(op) + ": no " + (mrec ? "MRec" : "banner") + " was created for \"" +
                                        unit + "\"");
        return nullptr;
    }
    return &it->second;
}

void LocalAdSdk::CreateBanner(const std::string& unit, BannerPosition pos) {
    LocalBanner b;
    b.position = pos;
    b.loadIn = random_.Range(config_.loadDelayMin, config_.loadDelayMax);
    // Creating a unit again replaces its entry: it is hidden, unloaded and back to the default
    // background until set up anew. Loading counts down even while the banner is hidden.
    banners_[unit] = b;
}

void LocalAdSdk::SetBannerBackgroundColor(const std::string& unit, float r, float g, float b, float a) {
    if (LocalBanner* banner = FindBanner(unit, false, "SetBannerBackgroundColor")) {
        auto c = [](float v) { return std::clamp(v, 0.f, 1.f); };
        banner->background = {c(r), c(g), c(b), c(a)};
    }
}

void LocalAdSdk::ShowBanner(const std::string& unit) {
    if (LocalBanner* b = FindBanner(unit, false, "ShowBanner")) b->visible = true;
}

void LocalAdSdk::HideBanner(const std::string& unit) {
    if (LocalBanner* b = FindBanner(unit, false, "HideBanner")) b->visible = false;
}

void LocalAdSdk::CreateMRec(const std::string& unit, BannerPosition pos) {
    LocalBanner b;
    b.mrec = true;
    b.position = pos;
    b.background = {0, 0, 0, 0};
    b.loadIn = random_.Range(config_.loadDelayMin, config_.loadDelayMax);
    banners_[unit] = b;
}

void LocalAdSdk::ShowMRec(const std::string& unit) {
    if (LocalBanner* b = FindBanner(unit, true, "ShowMRec")) b->visible = true;
}

void LocalAdSdk::HideMRec(const std::string& unit) {
    if (LocalBanner* b = FindBanner(unit, true, "HideMRec")) b->visible = false;
}

// ---- full-screen ads

void LocalAdSdk::LoadInterstitial(const std::string& unit) { RequestLoad(LocalAdKind::Interstitial, unit); }
void LocalAdSdk::LoadRewardedAd(const std::string& unit) { RequestLoad(LocalAdKind::Rewarded, unit); }

bool LocalAdSdk::IsInterstitialReady(const std::string& unit) {
    return loaded_.count({LocalAdKind::Interstitial, unit}) > 0;
}

bool LocalAdSdk::IsRewardedAdReady(const std::string& unit) { return loaded_.count({LocalAdKind::Rewarded, unit}) > 0; }

void LocalAdSdk::ShowInterstitial(const std::string& unit) { Show(LocalAdKind::Interstitial, unit); }
void LocalAdSdk::ShowRewardedAd(const std::string& unit) { Show(LocalAdKind::Rewarded, unit); }

// Each request ends in one of four ways: a failure before start-up, an immediate success if an ad
// is waiting, joining the same load under way, or a new pending load. The request counter rises in
// all four.
void LocalAdSdk::RequestLoad(LocalAdKind kind, const std::string& unit) {
    ++loadsRequested_;
    const bool rv = kind == LocalAdKind::Rewarded;
    if (!started_) {
        ++loadsFailed_;
        Post([this, rv, unit] {
            if (rv) OnRewardedAdLoadFailed.Raise(unit, kLocalAdNotInitialized);
            else OnInterstitialLoadFailed.Raise(unit, kLocalAdNotInitialized);
        });
        return;
    }
    if (loaded_.count({kind, unit})) {  // one is waiting already: it is the answer
        Post([this, rv, unit] {
            if (rv) OnRewardedAdLoaded.Raise(unit);
            else OnInterstitialLoaded.Raise(unit);
        });
        return;
    }
    for (const PendingLoad& p : pending_)
        if (p.kind == kind && p.unit == unit) return;  // the load under way answers both requests
    PendingLoad p;
    p.kind = kind;
    p.unit = unit;
    // Outcome, delay and creative are fixed now rather than when the load completes, so the random
    // sequence follows the order of requests. With a fail rate of 0.25, a draw of 0.2 fails and
    // 0.25 fills.
    p.fills = random_.Value() >= config_.failRate;
    p.dueAt = now_ + double(random_.Range(config_.loadDelayMin, config_.loadDelayMax));
    p.creative = nextCreative_++;
    pending_.push_back(std::move(p));
}

void LocalAdSdk::DisplayFailed(LocalAdKind kind, const std::string& unit, int code) {
    Post([this, kind, unit, code] {
        if (kind == LocalAdKind::Rewarded) OnRewardedAdDisplayFailed.Raise(unit, code);
        else OnInterstitialDisplayFailed.Raise(unit, code);
    });
}

// Refusals come back as display-failed events, checked in the order not started, already showing,
// not loaded. A refused call leaves a loaded ad in place for a later try.
void LocalAdSdk::Show(LocalAdKind kind, const std::string& unit) {
    if (!started_) return DisplayFailed(kind, unit, kLocalAdNotInitialized);
    if (showing_) return DisplayFailed(kind, unit, kLocalAdAlreadyShowing);
    auto it = loaded_.find({kind, unit});
    if (it == loaded_.end()) return DisplayFailed(kind, unit, kLocalAdNotReady);

    LocalFullScreenAd ad;
    ad.kind = kind;
    ad.unit = unit;
    ad.creative = it->second;
    ad.closable = kind == LocalAdKind::Rewarded;  // a video can be left at any time (without the reward)
    // Showing uses up the load, so the unit is not ready again until another load completes.
    loaded_.erase(it);
    showing_ = std::move(ad);
    // A finger already down belongs to the game's screen: its release is no tap on the ad.
    pressBeforeShow_ = runtime_.input.RawMouseButton();
    // Clears flags left by an earlier ad, so an old press cannot close or click this one.
    pressOnClose_ = pressOnBody_ = false;
    runtime_.input.SetCaptured(true);
    QuietSound();
    EnsureOverlay();

    const bool rv = kind == LocalAdKind::Rewarded;
    const AdInfo info{unit, rv ? "rv" : "interstitial", Revenue(false)};
    Post([this, rv, unit, info] {
        if (rv) {
            OnRewardedAdDisplayed.Raise(unit);
            OnRewardedAdRevenuePaid.Raise(info);
        } else {
            OnInterstitialRevenuePaid.Raise(info);
        }
    });
}

void LocalAdSdk::Close() {
    // The copy outlives the reset below, because the hidden event still needs the unit and kind
    // when it is delivered.
    const LocalFullScreenAd ad = *showing_;
    showing_.reset();
    runtime_.input.SetCaptured(false);
    RestoreSound();
    Post([this, ad] {
        if (ad.kind == LocalAdKind::Rewarded) OnRewardedAdHidden.Raise(ad.unit);
        else OnInterstitialHidden.Raise(ad.unit);
    });
}

double LocalAdSdk::Revenue(bool banner) {
    const double lo = banner ? config_.bannerRevenueMin : config_.revenueMin;
    const double hi = banner ? config_.bannerRevenueMax : config_.revenueMax;
    // A linear pick between the bounds: from 0.002 to 0.02, a draw of 0.5 pays 0.011. Each call
    // advances the random stream.
    return lo + (hi - lo) * double(random_.Value());
}

// ---- sound

void LocalAdSdk::QuietSound() {
    quieted_.clear();
    if (!config_.quietGameSound) return;
    engine::Audio* audio = runtime_.TryGet<engine::Audio>();
    if (!audio) return;
    for (const char* name : kQuietedParameters) {
        // A parameter the mixer does not have is skipped, so only values that were really read are
        // saved for RestoreSound.
        if (auto db = audio->GetParameter(name)) {
            quieted_.push_back({name, *db});
            audio->SetParameter(name, kSilentDb);
        }
    }
}

// With -6 dB saved, a parameter still at -80 goes back to -6, but one the game moved to -20 stays
// there. If nothing was quieted the list is empty and the mixer is left alone.
void LocalAdSdk::RestoreSound() {
    engine::Audio* audio = runtime_.TryGet<engine::Audio>();
    // A value the game set while the ad was up is the game's decision: only our silence is undone.
    if (audio)
        for (const auto& [name, before] : quieted_)
            if (auto db = audio->GetParameter(name); db && *db <= kSilentDb) audio->SetParameter(name, before);
    quieted_.clear();
}

// ---- per frame

bool LocalAdSdk::OnBanner(engine::Vec2 p) const {
    const int w = runtime_.screen.width, h = runtime_.screen.height;
    for (const auto& [unit, b] : banners_) {
        if (!b.visible) continue;
        // The claimed area does not wait for a creative to load. A banner claims its full-width
        // strip, a medium rectangle only its own box.
        const engine::Rect r = b.mrec ? LocalAdLayout::BannerCreative(b.position, true, w, h)
                                      : LocalAdLayout::BannerStrip(b.position, w, h);
        if (r.Contains(p)) return true;
    }
    return false;
}

void LocalAdSdk::EnsureOverlay() {
    // The overlay is looked up by id each time, so one that was destroyed is made again on the
    // next Tick or Show.
    if (runtime_.Resolve(overlay_)) return;
    engine::GameObject& g = runtime_.CreateObject("LocalAdSdk Overlay");
    g.AddComponent<LocalAdOverlay>(*this);
    runtime_.DontDestroyOnLoad(g);
    overlay_ = g.id();
}

void LocalAdSdk::Tick(float dt) {
    now_ += double(dt);
    EnsureOverlay();
    // Set every frame: a replaced SDK clears the claim when it goes.
    runtime_.input.SetPointerClaim([this](engine::Vec2 p) { return OnBanner(p); });

    if (initRequested_ && !started_ && now_ >= startAt_) {
        started_ = true;
        Post([this] { OnSdkInitialized.Raise(); });
    }

    // Loads that are due, in the order they were asked for.
    for (auto it = pending_.begin(); it != pending_.end();) {
        // Delays are random, so a later request may be due first; the scan goes on past entries
        // that are not ready.
        if (it->dueAt > now_) {
            ++it;
            continue;
        }
        // Copied first, because erasing invalidates the entry the iterator points to.
        const PendingLoad p = *it;
        it = pending_.erase(it);
        const bool rv = p.kind == LocalAdKind::Rewarded;
        if (p.fills) {
            loaded_[{p.kind, p.unit}] = p.creative;
            Post([this, rv, unit = p.unit] {
                if (rv) OnRewardedAdLoaded.Raise(unit);
                else OnInterstitialLoaded.Raise(unit);
            });
        } else {
            ++loadsFailed_;
            Post([this, rv, unit = p.unit] {
                if (rv) OnRewardedAdLoadFailed.Raise(unit, kLocalAdNoFill);
                else OnInterstitialLoadFailed.Raise(unit, kLocalAdNoFill);
            });
        }
    }

    TickBanners(dt);
    if (showing_) TickFullScreen(dt);

    // Deliver what happened, in order. Handlers may call the SDK; what they cause is delivered next frame.
    std::deque<std::function<void()>> due;
    // Swapping leaves an empty outbox for handlers to post into, so the loop below never walks a
    // queue that is growing.
    due.swap(outbox_);
    for (auto& event : due) event();
}

void LocalAdSdk::TickBanners(float dt) {
    for (auto& [unit, b] : banners_) {
        if (!b.loaded) {
            b.loadIn -= dt;
            if (b.loadIn > 0) continue;
            // Each retry draws afresh, so a banner keeps trying until one load fills.
            if (random_.Value() < config_.failRate) {  // no fill: the view tries again by itself
                b.loadIn = config_.bannerRetry;
                continue;
            }
            b.loaded = true;
            b.creative = nextCreative_++;
            b.shownFor = 0;
            b.paid = false;
        }
        if (!b.visible) continue;
        if (!b.paid) {  // an impression: the creative is on screen
            // Set when the event is posted, so each creative pays once however many frames it
            // stays visible.
            b.paid = true;
            const AdInfo info{unit, b.mrec ? "mrec" : "banner", Revenue(true)};
            const bool mrec = b.mrec;
            Post([this, info, mrec] {
                if (mrec) OnMRecRevenuePaid.Raise(info);
                else OnBannerRevenuePaid.Raise(info);
            });
        }
        // Reached only while visible, so a hidden banner keeps its creative and the time it has
        // left.
        b.shownFor += dt;
        if (b.shownFor >= config_.bannerRefresh) {  // the next creative, the next impression
            b.creative = nextCreative_++;
            b.shownFor = 0;
            b.paid = false;
        }
    }
}

void LocalAdSdk::TickFullScreen(float dt) {
    LocalFullScreenAd& ad = *showing_;
    ad.elapsed += dt;

    if (ad.kind == LocalAdKind::Interstitial) {
        if (ad.elapsed >= config_.interstitialCountdown) ad.closable = true;
    } else if (!ad.rewardGranted && ad.elapsed >= config_.rewardedLength) {
        // The flag makes the reward a one-time event. It is posted before the input below can
        // close the ad, so it is delivered ahead of the hidden event.
        ad.rewardGranted = true;
        Post([this, unit = ad.unit] { OnRewardedAdReceivedReward.Raise(unit); });
    }
    const engine::Input& in = runtime_.input;
    // Checked after the timers, so the countdown runs on while the old finger stays down. The
    // frame of its release is skipped too.
    if (pressBeforeShow_) {
        if (in.RawMouseButtonUp() || !in.RawMouseButton()) pressBeforeShow_ = false;  // its release: done
        return;
    }

    const int w = runtime_.screen.width, h = runtime_.screen.height;
    const engine::Vec2 p = in.mousePosition();
    auto onClose = [&] {
        // The corner button needs the ad to be closable; the large button on the end card counts
        // only once the reward is granted.
        if (ad.closable && LocalAdLayout::CloseHitArea(w, h).Contains(p)) return true;
        return ad.rewardGranted && LocalAdLayout::RewardCloseButton(w, h).Contains(p);
    };
    // A button acts on release over it, when the press began on it (a press slid off cancels, as usual).
    if (in.RawMouseButtonDown()) {
        // Judged by the state at the press. A press on the X just before the countdown ends counts
        // as a body press, and if released there after it ends, it neither closes nor clicks.
        pressOnClose_ = onClose();
        pressOnBody_ = !pressOnClose_;
    }
    if (in.RawMouseButtonUp()) {
        const bool close = pressOnClose_ && onClose();
        const bool click = pressOnBody_ && !onClose();
        pressOnClose_ = pressOnBody_ = false;
        // Close resets the ad that the local reference points to, so nothing below may run
        // afterwards.
        if (close) return Close();
        if (click && ad.kind == LocalAdKind::Rewarded && !ad.rewardGranted)
            Post([this, unit = ad.unit] { OnRewardedAdClicked.Raise(unit); });
    }
}

}  // namespace services
