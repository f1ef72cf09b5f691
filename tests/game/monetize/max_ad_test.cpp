// The mediation driver against the scripted SDK: start-up, loads, retries, callbacks and revenue.
#include <gtest/gtest.h>

#include "engine/core/core.h"
#include "game/monetize/max_ad.h"
#include "services/ads/ads_service.h"
#include "services/ads/scripted_ad_sdk.h"

using namespace engine;
using game::Monetize::AdManager;
using game::Monetize::MaxAd;
using services::ScriptedAdSdk;

namespace {
// Runs the real driver against a scripted SDK whose start, fills and ad endings the tests decide.
// The order matters: build the driver, run a frame so that it asks the SDK to start, call
// StartSdk, then run more frames for the loads to finish. Only after that do the facade's calls
// reach a loaded ad, which stays up until a test finishes it. The SDK's call list and the summed
// revenue show what the driver did.
struct MaxAdTest : ::testing::Test {
    MaxAdTest() {
        Log::SetEcho(false);
        auto s = std::make_unique<ScriptedAdSdk>();
        // The raw pointer is taken before ownership moves to the ads service, and stays usable as
        // long as the service keeps the SDK.
        sdk = s.get();
        rt.Get<services::AdsService>().Install(std::move(s));
    }
    MaxAd& MakeDriver(bool all = true) {
        auto& go = rt.CreateObject("MaxAd");
        // Inside a build the component does not wake when added, so the key, switches and unit ids
        // are all in place before the driver first runs.
        rt.BeginBuild();
        auto& d = go.AddComponent<MaxAd>();
        d.sdkKey = "test-key";
        d.enableBanner = d.enableMediumBanner = d.enableInterstitial = d.enableExtraInterstitial = d.enableRv = all;
        d.androidBannerAdUnitId = "banner";
        d.androidMediumBannerAdUnitId = "mrec";
        d.androidInterstitialAdUnitId = "inter";
        d.androidExtraInterstitialAdUnitId = "extra";
        d.androidRvAdUnitId = "rv";
        d.addRevenue = [this](float r) { revenue += r; };
        rt.EndBuild();
        return d;
    }
    int Count(const std::string& op, const std::string& unit) const {
        int n = 0;
        for (auto& c : sdk->calls()) n += c.op == op && c.unit == unit;
        return n;
    }
    // Steps whole frames of 1/60 s, rounded to the nearest: 0.1 s gives 6 frames.
    void Seconds(double s) {
        for (int i = 0, n = int(s * 60 + 0.5); i < n; ++i) rt.Frame(1.f / 60.f);
    }
    Runtime rt;
    ScriptedAdSdk* sdk = nullptr;
    float revenue = 0;
};
}  // namespace

TEST_F(MaxAdTest, StartsTheSdkAndFillsSlotsOnlyOnceStarted) {
    MakeDriver();
    rt.Frame();
    ASSERT_GE(sdk->calls().size(), 2u);
    EXPECT_EQ(sdk->calls()[0].op, "SetSdkKey");
    EXPECT_EQ(sdk->calls()[1].op, "InitializeSdk");
    EXPECT_FALSE(AdManager::IsInitialized());
    sdk->StartSdk();
    // StartSdk reports back at once, so the slots are filled and the first loads asked for without
    // another frame.
    EXPECT_TRUE(AdManager::IsInitialized());
    EXPECT_EQ(Count("CreateBanner", "banner"), 1);
    EXPECT_EQ(Count("SetBannerBackgroundColor", "banner"), 1);
    EXPECT_EQ(Count("ShowBanner", "banner"), 0) << "banner waits for ShowBanner";
    EXPECT_EQ(Count("LoadInterstitial", "inter"), 1);
    EXPECT_EQ(Count("LoadInterstitial", "extra"), 1);
    EXPECT_EQ(Count("LoadRewardedAd", "rv"), 1);
    Seconds(0.1);
    EXPECT_TRUE(AdManager::IsRvReady());
    EXPECT_TRUE(AdManager::IsExtraInterstitialReady());
}

TEST_F(MaxAdTest, EveryFormatOffStillInitializesWithEmptySlots) {
    MakeDriver(false);
    rt.Frame();
    sdk->StartSdk();
    EXPECT_TRUE(AdManager::IsInitialized());
    EXPECT_FALSE(AdManager::Slots().ShowRvAction);
    EXPECT_FALSE(AdManager::Slots().ShowExtraInterstitialAction);
    const size_t mark = Log::Count();
    AdManager::ShowRv();
    EXPECT_EQ(Log::Count(), mark) << "switched off: nothing at all";
}

TEST_F(MaxAdTest, FailedLoadsRetryWithGrowingDelayAndResetOnSuccess) {
    auto& d = MakeDriver();
    sdk->SetFill(ScriptedAdSdk::Format::Interstitial, false);
    rt.Frame();
    sdk->StartSdk();
    // Failure n waits 2^min(6,n) s: 2, 4, 8 ... Record when each load is asked for.
    std::vector<double> loadTimes;
    int seen = 0;
    // Four loads need 2 + 4 + 8 = 14 s of waiting; the 30 s limit ends the loop if the retries
    // stop coming.
    while (loadTimes.size() < 4 && rt.time.time < 30) {
        rt.Frame(1.f / 60.f);
        const int n = Count("LoadInterstitial", "inter");
        if (n != seen) loadTimes.push_back(rt.time.time), seen = n;
    }
    ASSERT_EQ(loadTimes.size(), 4u);
    const double want[] = {2, 4, 8};
    for (int i = 0; i < 3; ++i)  // a load's failure arrives a frame later, then the delay runs
        EXPECT_NEAR(loadTimes[size_t(i) + 1] - loadTimes[size_t(i)], want[i], 0.05) << "retry " << i + 1;
    // The fourth load has been asked for but has not failed yet, so only three failures are
    // counted.
    EXPECT_EQ(d.m_interRetryAttempt, 3);
    EXPECT_EQ(d.m_extraInterRetryAttempt, 0) << "the two units count apart";
    sdk->SetFill(ScriptedAdSdk::Format::Interstitial, true);
    // That pending load now succeeds, which resets the count without waiting out another delay.
    Seconds(0.1);
    EXPECT_EQ(d.m_interRetryAttempt, 0);
    // The exponent stops at 6, so the seventh failure waits 2^6 = 64 s like the sixth.
    EXPECT_EQ(MaxAd::RetryDelay(7), 64.f);
    EXPECT_EQ(MaxAd::RetryDelay(6), 64.f);
    EXPECT_EQ(MaxAd::RetryDelay(1), 2.f);
}

TEST_F(MaxAdTest, RewardOnlyFromTheRewardEvent) {
    MakeDriver();
    rt.Frame();
    sdk->StartSdk();
    Seconds(0.1);
    int rewards = 0, notReady = 0;
    AdManager::ShowRv([&] { ++rewards; }, [&] { ++notReady; });
    ASSERT_TRUE(sdk->showing());
    EXPECT_EQ(*sdk->showing(), "rv");
    EXPECT_TRUE(sdk->FinishClose());
    EXPECT_EQ(rewards, 0) << "closed early: no reward";
    // One load from start-up and one made when the ad closed.
    EXPECT_EQ(Count("LoadRewardedAd", "rv"), 2) << "reloaded after hiding";
    // No frame has run since the reload was asked for, so this show finds nothing and calls the
    // second callback at once.
    AdManager::ShowRv([&] { ++rewards; }, [&] { ++notReady; });
    EXPECT_EQ(notReady, 1) << "not loaded yet";
    Seconds(0.1);
    AdManager::ShowRv([&] { ++rewards; }, [&] { ++notReady; });
    EXPECT_TRUE(sdk->FinishReward());
    EXPECT_EQ(rewards, 1);
}

TEST_F(MaxAdTest, InterstitialCallbackRunsOnCloseOrFailureOrWhenNothingIsLoaded) {
    MakeDriver();
    rt.Frame();
    sdk->StartSdk();
    int done = 0;
    // No frames have run since the start, so the load is still pending. The callback runs all the
    // same, so a caller waiting on it is not held up.
    AdManager::ShowExtraInterstitial([&] { ++done; });
    EXPECT_EQ(done, 1) << "nothing loaded: at once";
    Seconds(0.1);
    AdManager::ShowExtraInterstitial([&] { ++done; });
    // Still 1 while the ad is on screen; the callback waits for its end.
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(sdk->FinishFail());
    EXPECT_EQ(done, 2);
    // Gives the reload after the failed show time to finish.
    Seconds(0.1);
    AdManager::ShowExtraInterstitial([&] { ++done; });
    EXPECT_TRUE(sdk->FinishClose());
    EXPECT_EQ(done, 3);
}

TEST_F(MaxAdTest, RevenueAddsUpUnlessCollectingIsOff) {
    auto& d = MakeDriver();
    rt.Frame();
    sdk->StartSdk();
    sdk->ReportRevenue(0.25, "interstitial");
    sdk->ReportRevenue(0.5, "rv");
    sdk->ReportRevenue(0.125, "banner");
    // Revenue from different formats goes into one sum: 0.25 + 0.5 + 0.125.
    EXPECT_FLOAT_EQ(revenue, 0.875f);
    (void)d;
}

TEST_F(MaxAdTest, RevenueCollectingOffLeavesRevenue) {
    auto& d = MakeDriver();
    // Set after the build but before the first frame.
    d.enableRevenueCollecting = false;
    rt.Frame();
    sdk->StartSdk();
    sdk->ReportRevenue(1.0, "rv");
    EXPECT_EQ(revenue, 0.f);
}
