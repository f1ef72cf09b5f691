// The local ad simulator as the mediation driver meets it: start-up and load delays, failed loads and the
// driver's retries, the full-screen ads' lifecycles (countdown, close button, reward or none), revenue,
// the pointer kept from the game and the game's sound quieted while an ad is up.
#include <cmath>
#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "local_ad_fixture.h"

using namespace adtest;
using game::Monetize::AdManager;
using services::LocalAdConfig;
using services::LocalAdKind;
using services::LocalAdSdk;

namespace {
// Tests of the simulator's behaviour over time, in two set-ups. With the fixture, the runtime's
// frames move the simulator on, the MaxAd driver reacts to its events, and tests add handlers of
// their own to the same events. With Bare there is no driver and the test calls Tick itself, which
// makes hundreds of loads cheap. Throughout, a show changes the simulator's state at once while
// its events wait for the next Tick, so a test has to run a frame or a Tick before it counts
// events.
struct LocalAdSdkTest : LocalAdFixture {};

// The simulator on its own, ticked by hand (no driver, no frames).
struct Bare {
    // The seed has to be in the config before the simulator is constructed, so this runs inside
    // the initialiser list, on a copy of the caller's config.
    static LocalAdConfig Seeded(LocalAdConfig c, uint64_t seed) {
        c.seed = seed;
        return c;
    }
    explicit Bare(LocalAdConfig c, uint64_t seed = 7) : rt(Config(270, 480)), sdk(rt, Seeded(c, seed)) {
        engine::Log::SetEcho(false);
        sdk.InitializeSdk();
        // At most ten ticks of 0.1, one simulated second. Tests that depend on the start assert
        // started() themselves.
        for (int i = 0; i < 10 && !sdk.started(); ++i) sdk.Tick(0.1f);
    }
    // Declared before sdk on purpose: the simulator is built with a reference to the runtime, so
    // the runtime must be constructed first and destroyed last.
    engine::Runtime rt;
    LocalAdSdk sdk;
};
}  // namespace

TEST_F(LocalAdSdkTest, StartsAfterAShortDelayAndLoadsTakeTheirTime) {
    // Minus one means "not yet", since 0 is a valid time on the runtime's clock.
    double startedAt = -1, loadedAt = -1;
    sdk->OnSdkInitialized += [&] { startedAt = rt.time.time; };
    sdk->OnInterstitialLoaded += [&](const std::string&) { loadedAt = rt.time.time; };
    sdk->InitializeSdk();
    ASSERT_TRUE(Until([&] { return startedAt >= 0; }, 3));
    // Events come on frame boundaries, 1/60 second apart, so 0.05 allows three frames of lateness.
    EXPECT_NEAR(startedAt, sdk->config().initDelay, 0.05);

    const double asked = rt.time.time;
    sdk->LoadInterstitial("inter");
    EXPECT_FALSE(sdk->IsInterstitialReady("inter"));
    ASSERT_TRUE(Until([&] { return loadedAt >= 0; }, 3));
    // The slack is about one frame below the minimum and three above the maximum, because both
    // ends of the measured time fall on frames.
    EXPECT_GE(loadedAt - asked, sdk->config().loadDelayMin - 0.02);
    EXPECT_LE(loadedAt - asked, sdk->config().loadDelayMax + 0.05);
    EXPECT_TRUE(sdk->IsInterstitialReady("inter"));
    EXPECT_FALSE(sdk->IsRewardedAdReady("inter")) << "formats keep their own ads";
}

TEST_F(LocalAdSdkTest, EventsArriveFromTickNotFromTheCall) {
    StartAndLoadAll();
    int displayed = 0, failed = 0;
    sdk->OnRewardedAdDisplayed += [&](const std::string&) { ++displayed; };
    sdk->OnInterstitialDisplayFailed += [&](const std::string&, int code) {
        ++failed;
        EXPECT_EQ(code, services::kLocalAdAlreadyShowing);
    };
    // Called on the SDK directly, past the driver, and no frame runs before the counts are read.
    // Both outcomes are therefore still queued.
    sdk->ShowRewardedAd("rv");
    sdk->ShowInterstitial("inter");  // another ad is up: this one fails
    EXPECT_EQ(displayed, 0);
    EXPECT_EQ(failed, 0);
    // A tick of zero length delivers what is queued without moving any countdown or load.
    sdk->Tick(0);
    EXPECT_EQ(displayed, 1);
    EXPECT_EQ(failed, 1);
    ASSERT_TRUE(sdk->showing());
    EXPECT_EQ(sdk->showing()->unit, "rv");
    EXPECT_TRUE(sdk->IsInterstitialReady("inter")) << "a failed show keeps the loaded ad";
}

TEST_F(LocalAdSdkTest, ShowingWithNothingLoadedFailsTheDisplayAndTheDriverGoesOn) {
    MakeDriver();
    // Stops as soon as the driver is initialized. Waiting longer would let the video load, and the
    // show below would then succeed.
    ASSERT_TRUE(Until([] { return AdManager::IsInitialized(); }));
    std::vector<int> codes;
    sdk->OnRewardedAdDisplayFailed += [&](const std::string&, int code) { codes.push_back(code); };
    sdk->ShowRewardedAd("rv");  // asked for at start-up, not loaded yet
    rt.Frame();
    EXPECT_EQ(codes, std::vector<int>{services::kLocalAdNotReady});
    EXPECT_FALSE(sdk->showing());
    // The failed show must not disturb the load under way: the unit still becomes ready.
    EXPECT_TRUE(Until([] { return AdManager::IsRvReady(); }));
}

TEST_F(LocalAdSdkTest, InterstitialCountsDownThenTheCloseButtonClosesIt) {
    StartAndLoadAll();
    int callbacks = 0, hidden = 0;
    sdk->OnInterstitialHidden += [&](const std::string& unit) {
        EXPECT_EQ(unit, "inter");
        ++hidden;
    };
    // Taken after all units have loaded, so the one extra request counted at the end can only be
    // the reload after closing.
    const int loadsBefore = sdk->loadsRequested();
    AdManager::ShowInterstitial([&] { ++callbacks; });
    ASSERT_TRUE(sdk->showing());
    EXPECT_EQ(sdk->showing()->kind, LocalAdKind::Interstitial);
    EXPECT_FALSE(AdManager::IsInterstitialReady()) << "the shown ad is used up";

    Seconds(1);
    Tap(CloseButton());
    EXPECT_TRUE(sdk->showing()) << "no close button during the countdown";
    EXPECT_FALSE(sdk->showing()->closable);

    // Works out when the ad opened from its own elapsed time, because a second and a two-frame tap
    // have already gone by. The countdown is then measured from the opening and not from this
    // line.
    const double t0 = rt.time.time - sdk->showing()->elapsed;
    ASSERT_TRUE(Until([&] { return sdk->showing()->closable; }));
    EXPECT_NEAR(rt.time.time - t0, sdk->config().interstitialCountdown, 0.05);

    // A press that slides off the button does not close (as with any button).
    Press(CloseButton());
    // The press began on the button and the release is off it. Closing needs both on the button,
    // as the tap that follows shows.
    Release(Middle());
    EXPECT_TRUE(sdk->showing());
    Tap(CloseButton());
    EXPECT_FALSE(sdk->showing());
    EXPECT_EQ(hidden, 1);
    EXPECT_EQ(callbacks, 1) << "the driver ran the caller's callback on hidden";
    EXPECT_EQ(sdk->loadsRequested(), loadsBefore + 1) << "and reloaded the unit";
    EXPECT_TRUE(Until([] { return AdManager::IsInterstitialReady(); }));
    // Runs on for a second after the reload to catch a callback that would fire twice.
    Seconds(1);
    EXPECT_EQ(callbacks, 1);
}

TEST_F(LocalAdSdkTest, RewardedClosedEarlyGivesNoReward) {
    StartAndLoadAll();
    int rewards = 0, notReady = 0, hidden = 0;
    sdk->OnRewardedAdHidden += [&](const std::string&) { ++hidden; };
    // The second callback is for a video that was not ready. Leaving a running video early is a
    // different case and must call neither.
    AdManager::ShowRv([&] { ++rewards; }, [&] { ++notReady; });
    ASSERT_TRUE(sdk->showing());
    EXPECT_EQ(sdk->showing()->kind, LocalAdKind::Rewarded);
    EXPECT_TRUE(sdk->showing()->closable) << "a video can be left from the start";
    Seconds(2);
    Tap(CloseButton());
    EXPECT_FALSE(sdk->showing());
    EXPECT_EQ(hidden, 1);
    // Runs past the moment the video would have ended, so a reward still pending from the closed
    // ad would show up here.
    Seconds(sdk->config().rewardedLength + 1);
    EXPECT_EQ(rewards, 0);
    EXPECT_EQ(notReady, 0);
    EXPECT_TRUE(Until([] { return AdManager::IsRvReady(); })) << "reloaded after hidden";
}

TEST_F(LocalAdSdkTest, RewardedRunToTheEndRewardsThenCloses) {
    StartAndLoadAll();
    std::vector<std::string> order;
    sdk->OnRewardedAdReceivedReward += [&](const std::string&) { order.push_back("reward"); };
    sdk->OnRewardedAdHidden += [&](const std::string&) { order.push_back("hidden"); };
    sdk->OnRewardedAdClicked += [&](const std::string&) { order.push_back("clicked"); };
    int rewards = 0;
    AdManager::ShowRv([&] { ++rewards; });
    Seconds(1);
    // Also shows that a click does not stop the video: the reward below still comes on time.
    Tap(Middle());  // the ad itself: a click, nothing more
    EXPECT_EQ(order, std::vector<std::string>{"clicked"});
    // Emptied so that the comparison at the end sees just the reward and the hiding, in that
    // order.
    order.clear();

    // One second, two frames of tap and length - 1.2 leave about 0.17 seconds to go. The next 0.3
    // seconds cross the end by about 0.13.
    Seconds(sdk->config().rewardedLength - 1.2);
    EXPECT_EQ(rewards, 0) << "not before the end";
    Seconds(0.3);
    EXPECT_EQ(rewards, 1);
    ASSERT_TRUE(sdk->showing()) << "the end card waits for the player";
    EXPECT_TRUE(sdk->showing()->rewardGranted);
    Seconds(3);
    EXPECT_EQ(rewards, 1) << "once";
    // The end card has a button of its own, so this taps RewardClose() and not the CloseButton()
    // used while the video plays.
    Tap(RewardClose());
    EXPECT_FALSE(sdk->showing());
    EXPECT_EQ(order, (std::vector<std::string>{"reward", "hidden"}));
    EXPECT_EQ(rewards, 1);
}

TEST(LocalAdFailures, LoadsFailAtTheConfiguredRate) {
    struct Case {
        float rate;
        int lo, hi;  // failures out of 600 (binomial, about 5 standard deviations wide)
    };
    // For 1/6 the mean is 100 and the deviation sqrt(600 * 1/6 * 5/6) = 9.1, which gives 55 to
    // 145. For 1/2 they are 300 and 12.2, giving about 240 to 360. Rates 0 and 1 leave nothing to
    // chance. The seed is fixed, so a run repeats exactly.
    for (const Case& c : {Case{0, 0, 0}, Case{1.f / 6, 55, 145}, Case{0.5f, 240, 360}, Case{1, 600, 600}}) {
        LocalAdConfig config;
        config.failRate = c.rate;
        Bare b(config);
        ASSERT_TRUE(b.sdk.started());
        int failed = 0, loaded = 0;
        b.sdk.OnInterstitialLoadFailed += [&](const std::string&, int code) {
            EXPECT_EQ(code, services::kLocalAdNoFill);
            ++failed;
        };
        b.sdk.OnInterstitialLoaded += [&](const std::string&) { ++loaded; };
        // Each load needs its own unit name, since repeated loads of one unit are merged while the
        // first is under way.
        for (int i = 0; i < 600; ++i) b.sdk.LoadInterstitial("unit" + std::to_string(i));
        // 2.5 simulated seconds must cover the longest load delay, or the sum checked next falls
        // short of 600.
        for (int i = 0; i < 25; ++i) b.sdk.Tick(0.1f);
        EXPECT_EQ(failed + loaded, 600) << "rate " << c.rate;
        EXPECT_GE(failed, c.lo) << "rate " << c.rate;
        EXPECT_LE(failed, c.hi) << "rate " << c.rate;
        EXPECT_EQ(b.sdk.loadsFailed(), failed);
    }
}

TEST(LocalAdFailures, TheSameSeedGivesTheSameAdTraffic) {
    // Turns a run into text that can be compared: "u3+@14" is unit u3 loaded with the clock at 1.4
    // seconds or just over, and a minus marks a failure. Outcome, order and time all count, so a
    // change in any of them makes the strings differ.
    auto trace = [](uint64_t seed) {
        LocalAdConfig config;
        Bare b(config, seed);
        std::string out;
        b.sdk.OnRewardedAdLoaded += [&](const std::string& u) { out += u + "+@" + std::to_string(int(b.sdk.now() * 10)); };
        b.sdk.OnRewardedAdLoadFailed += [&](const std::string& u, int) { out += u + "-@" + std::to_string(int(b.sdk.now() * 10)); };
        // Forty units give many random draws, so two seeds are very unlikely to agree on all of
        // them.
        for (int i = 0; i < 40; ++i) b.sdk.LoadRewardedAd("u" + std::to_string(i));
        for (int i = 0; i < 30; ++i) b.sdk.Tick(0.1f);
        return out;
    };
    EXPECT_EQ(trace(3), trace(3));
    EXPECT_NE(trace(3), trace(4));
}

TEST(LocalAdFailures, LoadsBeforeStartFailAndDuplicateLoadsAreOne) {
    LocalAdConfig config;
    config.failRate = 0;
    config.seed = 1;
    // Bare would start the SDK in its constructor, and this test needs it before the start.
    engine::Runtime rt(Config(270, 480));
    LocalAdSdk sdk(rt, config);
    std::vector<int> codes;
    int loaded = 0;
    sdk.OnInterstitialLoadFailed += [&](const std::string&, int code) { codes.push_back(code); };
    sdk.OnInterstitialLoaded += [&](const std::string&) { ++loaded; };
    sdk.LoadInterstitial("inter");
    // The refusal is an event like any other and arrives with the tick, not from the call above.
    sdk.Tick(0.1f);
    EXPECT_EQ(codes, std::vector<int>{services::kLocalAdNotInitialized});
    sdk.InitializeSdk();
    for (int i = 0; i < 10; ++i) sdk.Tick(0.1f);
    ASSERT_TRUE(sdk.started());
    sdk.LoadInterstitial("inter");
    sdk.LoadInterstitial("inter");  // the load under way answers this one too
    // One load delay passes and a single event answers both requests. A caller that counts answers
    // per request would wait for a second one in vain.
    for (int i = 0; i < 25; ++i) sdk.Tick(0.1f);
    EXPECT_EQ(loaded, 1);
    sdk.LoadInterstitial("inter");  // one is loaded already: it answers at once
    // No time passes in this tick, so the answer for an ad already held has no load delay.
    sdk.Tick(0);
    EXPECT_EQ(loaded, 2);
}

TEST_F(LocalAdSdkTest, FailedLoadsRunTheDriversRetryPath) {
    // Set before the driver exists, so that its very first load already fails.
    sdk->SetFailRate(1);
    MakeDriver();
    std::vector<double> failures;
    sdk->OnInterstitialLoadFailed += [&](const std::string& unit, int) {
        // The extra interstitial reports its failures through the same event, and its times would
        // spoil the gaps measured below.
        if (unit == "inter") failures.push_back(rt.time.time);
    };
    ASSERT_TRUE(Until([&] { return failures.size() >= 3; }, 20));
    EXPECT_EQ(driver->m_interRetryAttempt, 3);
    // The driver waits 2, then 4 seconds before asking again (plus the load's own delay).
    EXPECT_GE(failures[1] - failures[0], 2 + sdk->config().loadDelayMin - 0.05);
    EXPECT_GE(failures[2] - failures[1], 4 + sdk->config().loadDelayMin - 0.05);
    // The driver is in its third wait now. If the doubling goes on, that is 8 seconds plus the
    // load, hence a limit of 12 and not the default 10.
    sdk->SetFailRate(0);
    ASSERT_TRUE(Until([] { return AdManager::IsInterstitialReady(); }, 12));
    EXPECT_EQ(driver->m_interRetryAttempt, 0) << "a success resets the delay";
}

TEST_F(LocalAdSdkTest, TapsDuringAnAdNeverReachTheGame) {
    StartAndLoadAll();
    // A baseline without an ad: one tap gives the spy one down and one up, and both counts must
    // stay at 1 until the ad has closed.
    Tap(Middle());
    ASSERT_EQ(spy->downs, 1);
    ASSERT_EQ(spy->ups, 1);

    AdManager::ShowInterstitial();
    // A short tap and then a half-second hold, both while the countdown runs, so neither can close
    // the ad.
    Tap(Middle());
    Press(Middle());
    Seconds(0.5);
    Release(Middle());
    ASSERT_TRUE(Until([&] { return sdk->showing()->closable; }));
    const int helds = spy->helds;
    Tap(CloseButton());
    ASSERT_FALSE(sdk->showing());
    // Some frames after the closing, in case the release is passed on late, once the ad no longer
    // holds the pointer.
    Seconds(0.2);
    EXPECT_EQ(spy->downs, 1);
    EXPECT_EQ(spy->ups, 1) << "not even the release that closed the ad";
    EXPECT_EQ(spy->helds, helds);

    Tap(Middle());
    EXPECT_EQ(spy->downs, 2) << "after the ad the game has its pointer back";
    EXPECT_EQ(spy->ups, 2);
}

TEST_F(LocalAdSdkTest, AnAdThatOpensUnderAHeldFingerTakesThePress) {
    StartAndLoadAll();
    // Pressed and not released: the finger is still down when the video opens.
    Press(Middle());
    ASSERT_EQ(spy->downs, 1);
    AdManager::ShowRv();
    Seconds(0.5);
    // Read half a second into the ad and compared half a second later, so a hold counted around
    // the opening itself does not matter.
    const int helds = spy->helds;
    Seconds(0.5);
    EXPECT_EQ(spy->helds, helds) << "the game no longer sees the hold";
    // The game saw the down of this press but gets no up for it. Game code must not count on an up
    // for every down when an ad can open in between.
    Release(Middle());
    EXPECT_EQ(spy->ups, 0);
    EXPECT_TRUE(sdk->showing()) << "a press that began under the ad is no tap on it";
    EXPECT_TRUE(sdk->showing()->kind == LocalAdKind::Rewarded);
}

TEST_F(LocalAdSdkTest, EveryImpressionPaysASmallRevenue) {
    StartAndLoadAll();
    AdManager::ShowInterstitial();
    // One frame carries the revenue event from the simulator through the driver to the fixture's
    // addRevenue, which keeps the totals.
    rt.Frame();
    EXPECT_EQ(impressions, 1);
    EXPECT_GE(revenue, 0.002f);
    EXPECT_LE(revenue, 0.02f);
    ASSERT_TRUE(Until([&] { return sdk->showing()->closable; }));
    Tap(CloseButton());
    AdManager::ShowRv();
    rt.Frame();
    EXPECT_EQ(impressions, 2);
    // Closed long before its end and without a reward, yet the impression counted above stands.
    Tap(CloseButton());

    // A banner pays when its creative is first on screen, then at every refresh.
    AdManager::ShowBanner();
    ASSERT_TRUE(Until([&] { return impressions == 3; }, 3));
    const float before = revenue;
    // Long enough for one refresh and too short for two, as long as the refresh interval is more
    // than half a second.
    Seconds(sdk->config().bannerRefresh + 0.5);
    EXPECT_EQ(impressions, 4);
    EXPECT_GT(revenue, before);
    // The revenue is a difference of float sums, so the upper bound gets a tenth of a percent for
    // rounding.
    EXPECT_LE(revenue - before, float(sdk->config().bannerRevenueMax) * 1.001f);
    AdManager::HideBanner();
    Seconds(sdk->config().bannerRefresh + 0.5);
    EXPECT_EQ(impressions, 4) << "a hidden banner earns nothing";
}

TEST_F(LocalAdSdkTest, BannersTakeThePressesThatStartOnThem) {
    StartAndLoadAll();
    AdManager::ShowBanner();  // position 0: top left, a strip across the top
    const engine::Rect strip = services::LocalAdLayout::BannerStrip(services::BannerPosition::TopLeft, W(), H());
    Tap(strip.Center());
    EXPECT_EQ(spy->downs, 0);
    EXPECT_EQ(spy->ups, 0);
    // Screen y grows upwards here, so subtracting 10 from the strip's lower edge lands below it.
    Tap({strip.Center().x, strip.y - 10});
    EXPECT_EQ(spy->downs, 1) << "below the banner the game has the pointer";
    AdManager::HideBanner();
    Tap(strip.Center());
    EXPECT_EQ(spy->downs, 2);
}

TEST_F(LocalAdSdkTest, FullScreenAdsQuietTheGameAndGiveItsSoundBack) {
    auto& audio = rt.Get<engine::Audio>();
    // Has to come before the show: this is the value the simulator must remember and put back.
    audio.SetParameter("BG Volume", -6);
    StartAndLoadAll();
    AdManager::ShowInterstitial();
    // Checked with no frame in between, so the muting happens in the show itself.
    EXPECT_EQ(audio.GetParameter("BG Volume"), -80.f);
    EXPECT_EQ(audio.GetParameter("Effects Volume"), -80.f);
    audio.SetParameter("Effects Volume", -20);  // the game's own decision while the ad was up
    ASSERT_TRUE(Until([&] { return sdk->showing()->closable; }));
    Tap(CloseButton());
    // A parameter goes back to its old value if it is still at -80 when the ad closes. BG Volume
    // was untouched and returns to -6, while Effects Volume had been moved to -20 and stays there.
    EXPECT_EQ(audio.GetParameter("BG Volume"), -6.f);
    EXPECT_EQ(audio.GetParameter("Effects Volume"), -20.f) << "kept, not overwritten";
}

TEST_F(LocalAdSdkTest, ReplacingTheSdkMidAdGivesThePointerBack) {
    StartAndLoadAll();
    AdManager::ShowInterstitial();
    // Read now, because the simulator is gone after Install. The id is a plain handle that can
    // still be asked about once its object is destroyed.
    const engine::ObjectId overlay = sdk->overlay();
    ASSERT_TRUE(rt.Alive(overlay));
    rt.Get<services::AdsService>().Install(nullptr);
    // The service owned the simulator, so the fixture's raw pointer is dead from here on and is
    // cleared.
    sdk = nullptr;
    EXPECT_FALSE(rt.Alive(overlay));
    EXPECT_FALSE(rt.input.captured());
    Tap(Middle());
    EXPECT_EQ(spy->downs, 1);
}
