// The scripted SDK of tests and automation, on its own: start-up only when told, load results one frame
// later by the fill switches, shows that end only when told, display failures, revenue by format, and a
// call log that never holds the key.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "services/ads/scripted_ad_sdk.h"

using services::AdInfo;
using services::ScriptedAdSdk;

namespace {
// Tests of an SDK that does nothing by itself: the test starts it, ticks it and ends its shows.
// The Recorder turns the events into strings in order of arrival, and a test compares them step by
// step with Take(). Delivery differs by kind, and the tests fix that down: load results come on
// the second Tick after the request, refused shows on the next one, and display, close and reward
// events straight from the call.
struct Recorder {
    std::vector<std::string> events;
    // The handlers keep this object's address, so a Recorder must stay where it was built and must
    // not be copied. An interstitial being displayed and ads being clicked are not recorded, so
    // their absence from a list proves nothing.
    explicit Recorder(ScriptedAdSdk& sdk) {
        sdk.OnSdkInitialized += [this] { events.push_back("started"); };
        sdk.OnInterstitialLoaded += [this](const std::string& u) { events.push_back("i.loaded " + u); };
        sdk.OnInterstitialLoadFailed += [this](const std::string& u, int) { events.push_back("i.loadFailed " + u); };
        sdk.OnInterstitialDisplayFailed += [this](const std::string& u, int) { events.push_back("i.displayFailed " + u); };
        sdk.OnInterstitialHidden += [this](const std::string& u) { events.push_back("i.hidden " + u); };
        sdk.OnRewardedAdLoaded += [this](const std::string& u) { events.push_back("rv.loaded " + u); };
        sdk.OnRewardedAdLoadFailed += [this](const std::string& u, int) { events.push_back("rv.loadFailed " + u); };
        sdk.OnRewardedAdDisplayFailed += [this](const std::string& u, int) { events.push_back("rv.displayFailed " + u); };
        sdk.OnRewardedAdDisplayed += [this](const std::string& u) { events.push_back("rv.displayed " + u); };
        sdk.OnRewardedAdHidden += [this](const std::string& u) { events.push_back("rv.hidden " + u); };
        sdk.OnRewardedAdReceivedReward += [this](const std::string& u) { events.push_back("rv.reward " + u); };
        // One handler serves four events. The text includes the format the SDK filled in, so a
        // wrong format shows up in the comparison.
        auto revenue = [this](const AdInfo& i) { events.push_back("revenue " + i.format + " " + i.adUnitId); };
        sdk.OnInterstitialRevenuePaid += revenue;
        sdk.OnRewardedAdRevenuePaid += revenue;
        sdk.OnBannerRevenuePaid += revenue;
        sdk.OnMRecRevenuePaid += revenue;
    }
    // Hands over the list and leaves it empty, so each check sees what happened since the last
    // one. Calling it without using the result drops the events of the set-up.
    std::vector<std::string> Take() { return std::exchange(events, {}); }
};
using Events = std::vector<std::string>;

// With both calls made in this order the start event fires at once, with no Tick. A Recorder
// already attached therefore holds "started" afterwards.
void Started(ScriptedAdSdk& sdk) {
    sdk.InitializeSdk();
    sdk.StartSdk();
}
}  // namespace

TEST(ScriptedAdSdk, StartsOnlyWhenInitializedAndToldInEitherOrder) {
    {
        ScriptedAdSdk sdk;
        Recorder r(sdk);
        sdk.InitializeSdk();
        sdk.Tick(0);
        EXPECT_TRUE(r.Take().empty()) << "initialized, but nobody said it started";
        sdk.StartSdk();
        // The event came from StartSdk itself, as no Tick ran in between.
        EXPECT_EQ(r.Take(), Events{"started"});
        sdk.StartSdk();
        sdk.Tick(0);
        EXPECT_TRUE(r.Take().empty()) << "once";
    }
    {
        ScriptedAdSdk sdk;
        Recorder r(sdk);
        // The other order: the wish to start is remembered but has no effect until InitializeSdk
        // is called.
        sdk.StartSdk();
        sdk.Tick(0);
        EXPECT_TRUE(r.Take().empty()) << "not before InitializeSdk";
        EXPECT_FALSE(sdk.started());
        sdk.InitializeSdk();
        sdk.Tick(0);
        EXPECT_EQ(r.Take(), Events{"started"});
        EXPECT_TRUE(sdk.started());
    }
}

TEST(ScriptedAdSdk, LoadResultsComeAFrameLaterByTheFillSwitchOfTheirFormat) {
    ScriptedAdSdk sdk;
    Recorder r(sdk);
    Started(sdk);
    r.Take();
    // Both interstitial units go through LoadInterstitial, so the SDK tells them apart by unit
    // name. This switch turns off "extra" and leaves "inter" filling.
    sdk.SetFill(ScriptedAdSdk::Format::Extra, false);
    sdk.LoadInterstitial("inter");
    sdk.LoadInterstitial("extra");
    sdk.LoadRewardedAd("rv");
    sdk.Tick(0);
    EXPECT_TRUE(r.Take().empty()) << "the frame of the request";
    // The second tick delivers all three results in the order of the requests, failures among
    // them.
    sdk.Tick(0);
    EXPECT_EQ(r.Take(), (Events{"i.loaded inter", "i.loadFailed extra", "rv.loaded rv"}));
    EXPECT_TRUE(sdk.IsInterstitialReady("inter"));
    EXPECT_FALSE(sdk.IsInterstitialReady("extra"));
    EXPECT_TRUE(sdk.IsRewardedAdReady("rv"));
}

TEST(ScriptedAdSdk, ShowsEndOnlyWhenToldAndFitTheirFormat) {
    ScriptedAdSdk sdk;
    Recorder r(sdk);
    Started(sdk);
    sdk.LoadInterstitial("inter");
    sdk.LoadRewardedAd("rv");
    // Two ticks for the load results: the first belongs to the frame of the request and brings
    // nothing.
    sdk.Tick(0);
    sdk.Tick(0);
    r.Take();

    sdk.ShowInterstitial("inter");
    ASSERT_TRUE(sdk.showing());
    EXPECT_FALSE(sdk.IsInterstitialReady("inter")) << "a shown ad is used up";
    // A refusal changes nothing, as the next line shows: the interstitial is still up and can be
    // closed later.
    EXPECT_FALSE(sdk.FinishReward()) << "an interstitial has no reward";
    EXPECT_EQ(sdk.showing(), std::optional<std::string>("inter"));
    sdk.ShowRewardedAd("rv");  // another ad is up
    sdk.Tick(0);
    // Just the refused video is listed, because the Recorder does not listen for displayed
    // interstitials.
    EXPECT_EQ(r.Take(), Events{"rv.displayFailed rv"});
    EXPECT_TRUE(sdk.IsRewardedAdReady("rv")) << "the failed show keeps the loaded video";
    EXPECT_TRUE(sdk.FinishClose());
    EXPECT_EQ(r.Take(), Events{"i.hidden inter"});
    EXPECT_FALSE(sdk.FinishClose()) << "nothing showing";

    // Works without another load, since the refused show left the video ready.
    sdk.ShowRewardedAd("rv");
    EXPECT_EQ(r.Take(), Events{"rv.displayed rv"});
    EXPECT_TRUE(sdk.FinishReward());
    // The reward comes before the hiding, and the one call does both, so no FinishClose may
    // follow.
    EXPECT_EQ(r.Take(), (Events{"rv.reward rv", "rv.hidden rv"}));
}

TEST(ScriptedAdSdk, ClosingAVideoEarlyOrFailingItGivesNoReward) {
    // Two ways to end a video without its reward, each on a fresh SDK so that the first leaves
    // nothing behind for the second.
    for (bool fail : {false, true}) {
        ScriptedAdSdk sdk;
        Recorder r(sdk);
        Started(sdk);
        sdk.LoadRewardedAd("rv");
        sdk.Tick(0);
        sdk.Tick(0);
        sdk.ShowRewardedAd("rv");
        // Drops the start, load and display events, so that the list below holds the ending alone.
        r.Take();
        EXPECT_TRUE(fail ? sdk.FinishFail() : sdk.FinishClose());
        EXPECT_EQ(r.Take(), Events{fail ? "rv.displayFailed rv" : "rv.hidden rv"});
        EXPECT_FALSE(sdk.showing());
    }
}

TEST(ScriptedAdSdk, ShowingWhatIsNotLoadedFailsOnTheNextTick) {
    ScriptedAdSdk sdk;
    Recorder r(sdk);
    Started(sdk);
    r.Take();
    sdk.ShowInterstitial("inter");
    sdk.ShowRewardedAd("rv");
    EXPECT_TRUE(r.Take().empty());
    // A refused show never counts as showing, not even before its failure event has gone out.
    EXPECT_FALSE(sdk.showing());
    sdk.Tick(0);
    EXPECT_EQ(r.Take(), (Events{"i.displayFailed inter", "rv.displayFailed rv"}));
}

TEST(ScriptedAdSdk, RevenueGoesOutByFormatWithTheConfiguredUnit) {
    services::AdSettings s;
    s.rvAdUnitId = "my-rv";
    s.bannerAdUnitId = "my-banner";
    s.mediumBannerAdUnitId = "my-mrec";
    ScriptedAdSdk sdk(s);
    Recorder r(sdk);
    double paid = 0;
    // The Recorder leaves out the amount, so a second handler on the same event picks it up. The
    // banner and medium rectangle reports go to other events and do not overwrite it.
    sdk.OnRewardedAdRevenuePaid += [&](const AdInfo& i) { paid = i.revenue; };
    // Reports need neither a start nor a loaded ad, and they go out without a Tick.
    sdk.ReportRevenue(0.0125, "rv");
    sdk.ReportRevenue(0.001, "banner");
    sdk.ReportRevenue(0.002, "mrec");
    EXPECT_EQ(r.Take(), (Events{"revenue rv my-rv", "revenue banner my-banner", "revenue mrec my-mrec"}));
    EXPECT_DOUBLE_EQ(paid, 0.0125);
    sdk.ReportRevenue(0.01, "interstitial");
    const Events e = r.Take();
    ASSERT_EQ(e.size(), 1u);
    // The interstitial unit was not set above, so just the beginning of the text is compared.
    // Searching backwards from position 0 can match nowhere but at the start.
    EXPECT_EQ(e[0].rfind("revenue interstitial", 0), 0u);
}

TEST(ScriptedAdSdk, TheCallLogNamesOperationsAndUnitsButNeverTheKey) {
    ScriptedAdSdk sdk;
    sdk.SetSdkKey("secret-key-value");
    sdk.InitializeSdk();
    sdk.CreateBanner("b", services::BannerPosition::BottomCenter);
    sdk.ShowBanner("b");
    // Asserted, not expected, because the lines below index into the log. The fourth entry is the
    // ShowBanner call.
    ASSERT_EQ(sdk.calls().size(), 4u);
    EXPECT_EQ(sdk.calls()[0].op, "SetSdkKey");
    EXPECT_TRUE(sdk.sdkKeySet());
    // Both text fields of every entry are searched for a part of the key, so a shortened key would
    // be caught as well.
    for (const auto& c : sdk.calls()) {
        EXPECT_EQ(c.op.find("secret"), std::string::npos);
        EXPECT_EQ(c.unit.find("secret"), std::string::npos);
    }
    EXPECT_EQ(sdk.calls()[3].op, "ShowBanner");
    EXPECT_EQ(sdk.calls()[3].unit, "b");
}
