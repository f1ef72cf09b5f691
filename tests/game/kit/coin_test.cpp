// FlyToUI: the reward coin, its payment on arrival, overlapping flights and the settlement of a coin
// still flying when its scene ends.
#include <gtest/gtest.h>

#include <climits>

#include "engine/ui/ui.h"
#include "game/kit/fly_to_ui.h"
#include "tests/game/kit/kit_fixture.h"

namespace {

using engine::Vec3;
using kittest::KitWorld;

// Both pointers lead to components the runtime owns; the counter is the target the coin flies to.
struct CoinScene {
    game::FlyToUI* coin;
    engine::RectTransform* counter;
};

CoinScene MakeCoin(KitWorld& w) {
    engine::GameObject& canvas = engine::CreateCanvas(w.rt(), "Canvas");
    engine::GameObject& money = engine::CreateUiObject(w.rt(), "money", &canvas.transform);
    auto* moneyRect = engine::RectOf(money);
    // Anchored to the top left corner, so the counter lies 200 to the right of it and 100 below,
    // well away from the coin's start.
    moneyRect->AnchorAt({0, 1});
    moneyRect->SetAnchoredPosition({200, -100});
    engine::GameObject& coinGo = engine::CreateUiObject(w.rt(), "coin", &canvas.transform);
    engine::RectOf(coinGo)->SetAnchoredPosition({0, -150});
    // Scaled to nothing, the coin is invisible until Move gives it a size; it goes back to zero on
    // arrival.
    coinGo.transform.localScale = {0, 0, 0};
    auto& coin = coinGo.AddComponent<game::FlyToUI>();
    coin.target = moneyRect;
    w.Frames(1);
    return {&coin, moneyRect};
}

// The saved record as text, so a test can tell what was written to storage from what is merely
// held in memory.
std::string Stored(KitWorld& w) { return w.prefs().GetString("data"); }

TEST(FlyToUI, PaysWhenTheCoinArrivesAndSavesTheRecord) {
    KitWorld w;
    CoinScene s = MakeCoin(w);
    const Vec3 start = s.coin->startPositon;
    EXPECT_EQ(w.record().diamond, 100);
    s.coin->Move(5);
    EXPECT_TRUE(s.coin->isMonving);
    EXPECT_EQ(s.coin->transform().position(), start);
    EXPECT_EQ(s.coin->transform().localScale, (Vec3{40, 40, 40}));
    // The flight takes about a second: nothing is paid at 0.5 s, and all of it at 1.05 s.
    w.Run(0.5f);
    EXPECT_EQ(w.record().diamond, 100) << "the counter changes on arrival, not when the flight starts";
    EXPECT_FALSE(w.Played("Completed"));
    w.Run(0.55f);
    EXPECT_EQ(w.record().diamond, 105);
    EXPECT_FALSE(s.coin->isMonving);
    EXPECT_TRUE(w.Played("Completed"));
    EXPECT_NE(Stored(w).find("\"diamond\":105"), std::string::npos);
    const Vec3 end = s.coin->transform().position();
    const Vec3 target = s.counter->transform().position();
    EXPECT_NEAR(end.x, target.x, 0.5f);
    EXPECT_NEAR(end.y, target.y, 0.5f);
    EXPECT_EQ(s.coin->transform().localScale, (Vec3{0, 0, 0}));
}

TEST(FlyToUI, AFlightOfNothingStillFliesSoundsAndSaves) {
    KitWorld w;
    CoinScene s = MakeCoin(w);
    // Nothing has been saved yet, so finding the key after the flight proves that an arrival saves
    // even when it pays 0.
    EXPECT_FALSE(w.prefs().Has("data"));
    s.coin->Move(0);
    w.Run(1.05f);
    EXPECT_TRUE(w.Played("Completed"));
    EXPECT_TRUE(w.prefs().Has("data"));
    EXPECT_EQ(w.record().diamond, 100);
}

TEST(FlyToUI, OverlappingFlightsEachPayTheirOwnAmountOnce) {
    KitWorld w;
    CoinScene s = MakeCoin(w);
    s.coin->Move(5);
    w.Run(0.5f);
    // The second flight starts at 0.5 s and lands at about 1.5 s. At 1.05 s the first has paid 5,
    // making 105, and 7 is still owed; at 1.6 s the balance is 112.
    s.coin->Move(7);
    w.Run(0.55f);
    EXPECT_EQ(w.record().diamond, 105);
    EXPECT_FALSE(s.coin->isMonving) << "the first payment clears the flag while the second is under way";
    EXPECT_EQ(s.coin->unpaid(), 7);
    w.Run(0.55f);
    EXPECT_EQ(w.record().diamond, 112);
    EXPECT_EQ(s.coin->unpaid(), 0);
    w.Run(1.f);
    EXPECT_EQ(w.record().diamond, 112);
}

TEST(FlyToUI, ACoinStillFlyingWhenTheSceneEndsIsPaidOnceWithoutItsSound) {
    KitWorld w;
    CoinScene s = MakeCoin(w);
    s.coin->Move(5);
    s.coin->Move(10);
    w.Run(0.3f);
    w.rt().LoadScene(1);
    // The scene change happens in this frame. Both coins are settled as the old scene ends, 100 +
    // 5 + 10 = 115, and saved without waiting for their arrival.
    w.Frames(1);
    EXPECT_EQ(w.rt().activeScene().buildIndex(), 1);
    EXPECT_EQ(w.record().diamond, 115);
    EXPECT_FALSE(w.Played("Completed"));
    EXPECT_NE(Stored(w).find("\"diamond\":115"), std::string::npos);
    // Past the time both coins would have landed, so a flight that outlived its scene would pay
    // again here.
    w.Run(1.5f);
    EXPECT_EQ(w.record().diamond, 115);
}

TEST(FlyToUI, AHugeBalanceStopsAtTheIntRange) {
    KitWorld w;
    CoinScene s = MakeCoin(w);
    // Two below the limit, so adding 5 would overflow a signed int, which is undefined in C++. The
    // payment has to stop at the limit instead.
    w.record().diamond = INT32_MAX - 2;
    s.coin->Move(5);
    w.Run(1.05f);
    EXPECT_EQ(w.record().diamond, INT32_MAX);
}

}  // namespace
