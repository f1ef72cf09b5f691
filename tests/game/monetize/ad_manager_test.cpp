// The facade before and after the driver fills its slots.
#include <gtest/gtest.h>

#include "engine/core/core.h"
#include "game/monetize/ad_manager.h"

using namespace engine;
using game::Monetize::AdManager;

namespace {
// Calls the static ad facade with no driver present and counts the warnings it logs. Before
// start-up the rewarded and banner calls warn; once the initialized flag is set, a slot nobody
// filled is passed over in silence. A test takes a mark in the log first, so that only later lines
// count.
struct AdManagerTest : ::testing::Test {
    AdManagerTest() { Log::SetEcho(false); }
    size_t Warnings(size_t since) {
        size_t n = 0;
        for (auto& l : Log::Lines(since)) n += l.level == LogLevel::Warning && l.text == "Sdk Init fail!";
        return n;
    }
    Runtime rt;
};
}  // namespace

TEST_F(AdManagerTest, BeforeStartUpOnlyRewardedAndBannerCallsWarn) {
    int calls = 0;
    const size_t mark = Log::Count();
    AdManager::ShowRv([&] { ++calls; }, [&] { ++calls; });
    EXPECT_EQ(Warnings(mark), 1u);
    AdManager::ShowBanner();
    AdManager::HideBanner();
    AdManager::ShowMediumBanner();
    AdManager::HideMediumBanner();
    // One warning from ShowRv and one from each of the four banner calls.
    EXPECT_EQ(Warnings(mark), 5u);
    AdManager::ShowExtraInterstitial([&] { ++calls; });
    AdManager::ShowInterstitial([&] { ++calls; });
    EXPECT_EQ(Warnings(mark), 5u) << "interstitials never warn";
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(AdManager::IsRvReady());
    EXPECT_FALSE(AdManager::IsInterstitialReady());
    EXPECT_FALSE(AdManager::IsExtraInterstitialReady());
    EXPECT_FALSE(AdManager::IsInitialized());
}

TEST_F(AdManagerTest, AfterStartUpAnEmptySlotIsSilent) {
    AdManager::Slots().IsInitialized = true;
    const size_t mark = Log::Count();
    AdManager::ShowRv();
    AdManager::ShowBanner();
    EXPECT_EQ(Warnings(mark), 0u);
    int shown = 0;
    // Called without arguments, ShowRv passes empty callbacks to the slot, so whatever fills it
    // has to test them before calling.
    AdManager::Slots().ShowRvAction = [&](game::Monetize::Callback r, game::Monetize::Callback n) {
        ++shown;
        EXPECT_FALSE(r);
        EXPECT_FALSE(n);
    };
    AdManager::ShowRv();
    EXPECT_EQ(shown, 1);
}
