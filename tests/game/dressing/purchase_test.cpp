// Purchases through the popup "Cost": more coins than the price pays once and owns the item at once; a
// second tap or a double tap pays nothing more and the popup closes; too few coins is answered (the
// price shakes, "not-enough", the top bar's "+" pulses) and stores nothing; names with quotes,
// backslashes and non-ASCII survive the stored text; nail designs in the manicure scene; other scenes.
#include "tests/game/dressing/dressing_world.h"

#include <algorithm>

namespace dresstest {
namespace {

class PurchaseTest : public ::testing::Test {
protected:
    DressWorld w;
    static std::string Btn(const std::string& item) { return "all/" + item; }
    game::ClothesButton& Button(const std::string& item) { return *w.Obj(Btn(item)).GetComponent<game::ClothesButton>(); }
    void SetCoins(int32_t coins) {
        w.record().diamond = coins;
        game::GameDataManager::Instance().SaveGameData();
    }
    int Count(const std::string& item) {
        const auto& l = w.record().unlockList;
        return int(std::count(l.begin(), l.end(), item));
    }
    void Offer(const std::string& item) {
        w.TapObject(Btn(item));
        w.Run(0.25f);  // the popup has opened
        ASSERT_NE(w.Cost(), nullptr);
    }
    void Buy() { w.TapObject("Cost/BuyButton"); }
};

TEST_F(PurchaseTest, MoreCoinsThanThePricePaysExactlyThePriceAndOwnsTheItem) {
    struct Case {
        int32_t coins;
        bool bought;
        int32_t left;
    };
    for (const Case c : {Case{300, true, 200}, Case{101, true, 1}, Case{100, false, 100}, Case{99, false, 99}, Case{0, false, 0}}) {
        SCOPED_TRACE(c.coins);
        w.record() = game::GameData{};
        SetCoins(c.coins);
        w.Restart();
        Offer("tee");
        EXPECT_TRUE(w.Obj(Btn("tee") + "/hint").activeSelf()) << "the hint shows while it is on offer";
        EXPECT_EQ(w.Cost()->myCost, 100);
        EXPECT_EQ(w.Cost()->ClothesName, "tee");
        EXPECT_EQ(w.Cost()->PopupText->text, "100");
        Buy();
        EXPECT_EQ(w.record().diamond, c.left);
        EXPECT_EQ(Count("tee"), c.bought ? 1 : 0);
        EXPECT_EQ(Button("tee").owned(), c.bought);
        // Stored at once.
        EXPECT_NE(w.Stored().find("\"diamond\":" + std::to_string(c.left) + ","), std::string::npos);
        EXPECT_EQ(w.Stored().find("\"tee\"") != std::string::npos, c.bought);
        w.Run(0.3f);
        EXPECT_EQ(w.OpenPopups().empty(), c.bought) << "bought: closed; refused: stays for the player";
        if (c.bought) {
            EXPECT_FALSE(w.Obj(Btn("tee") + "/hint").activeSelf());
            EXPECT_FALSE(w.Obj(Btn("tee") + "/badge").activeSelf());
            EXPECT_TRUE(w.Played("purchase"));
        }
    }
}

TEST_F(PurchaseTest, AnOfferPaysOnceHoweverOftenBuyIsTapped) {
    SetCoins(1000);
    Offer("tee");
    game::CostPopup* cost = w.Cost();
    const engine::Vec2 buy = w.ScreenOf("Cost/BuyButton");
    // A double tap: the second lands while the popup is closing.
    w.Tap(buy);
    w.Tap(buy);
    // And a tap that reaches the handler itself again (a stale listener, a held finger).
    cost->Buy();
    EXPECT_EQ(w.record().diamond, 900);
    EXPECT_EQ(Count("tee"), 1);
    EXPECT_TRUE(cost->settled());
    w.Run(0.3f);
    EXPECT_TRUE(w.OpenPopups().empty());
    w.Restart();
    EXPECT_EQ(w.record().diamond, 900);
    EXPECT_EQ(Count("tee"), 1);
}

TEST_F(PurchaseTest, AnOfferOfAnItemAlreadyOwnedPaysNothingAndCloses) {
    SetCoins(1000);
    Offer("tee");
    w.record().unlockList.push_back("tee");  // owned meanwhile (another offer of the same item)
    Buy();
    EXPECT_EQ(w.record().diamond, 1000);
    EXPECT_EQ(Count("tee"), 1);
    w.Run(0.3f);
    EXPECT_TRUE(w.OpenPopups().empty());
}

TEST_F(PurchaseTest, ABoughtItemIsWornWithoutReloading) {
    SetCoins(300);
    Offer("tee");
    Buy();
    w.Run(0.3f);
    engine::Button& ui = *w.Obj(Btn("tee")).GetComponent<engine::Button>();
    EXPECT_EQ(ui.onClick.listenerCount(), 0);
    EXPECT_EQ(ui.onPointerDown.listenerCount(), 1);
    w.Tap(w.ScreenOf(Btn("tee")));  // a tap on an owned item opens nothing
    w.Run(0.3f);
    EXPECT_TRUE(w.OpenPopups().empty());
    const engine::Vec2 from = w.ScreenOf(Btn("tee"));
    w.Press(from);
    w.Run(0.25f);
    w.MoveTo(w.GirlScreen());
    w.Release(w.GirlScreen());
    w.Frames(1);
    EXPECT_EQ(w.record().上衣, "tee");
    EXPECT_EQ(w.record().diamond, 200);
}

TEST_F(PurchaseTest, ARefusalIsAnsweredAndStoresNothing) {
    SetCoins(100);
    Offer("tee");
    const std::string before = w.Stored();
    engine::GameObject& price = w.Cost()->PopupText->gameObject();
    engine::GameObject& add = w.Obj("addDiamond");
    const engine::Vec3 rest = price.transform.localPosition;
    Buy();
    w.Run(0.05f);
    EXPECT_NE(price.transform.localPosition.x, rest.x) << "the price shakes";
    EXPECT_GT(add.transform.localScale.x, 1.01f) << "the + swells toward the coin offer";
    EXPECT_TRUE(w.Played("not-enough"));
    // Taps in a row never walk the price or the + away from where they rest.
    Buy();
    Buy();
    w.Run(1.5f);
    EXPECT_FLOAT_EQ(price.transform.localPosition.x, rest.x);
    EXPECT_FLOAT_EQ(add.transform.localScale.x, 1);
    EXPECT_EQ(w.Stored(), before);
    EXPECT_EQ(w.record().diamond, 100);
    EXPECT_FALSE(Button("tee").owned());
    EXPECT_EQ(w.OpenPopups(), std::vector<std::string>{"Cost"});
    // Cancel closes it.
    w.TapObject("Cost/CancelButton");
    w.Run(0.3f);
    EXPECT_TRUE(w.OpenPopups().empty());
}

TEST_F(PurchaseTest, NamesWithQuotesBackslashesAndNonAsciiSurviveAPurchase) {
    const std::string name = "Say \"hi\" \\ café 裙 😀";
    SetCoins(500);
    Offer(name);
    Buy();
    ASSERT_EQ(Count(name), 1);
    const std::string stored = w.Stored();
    EXPECT_NE(stored.find("Say \\\"hi\\\" \\\\ caf\\u00E9 \\u88D9 \\uD83D\\uDE00"), std::string::npos) << stored;
    w.Restart();
    EXPECT_EQ(Count(name), 1);
    EXPECT_TRUE(Button(name).owned());
    const engine::Vec2 from = w.ScreenOf(Btn(name));
    w.Press(from);
    w.Run(0.25f);
    w.MoveTo(w.GirlScreen());
    w.Release(w.GirlScreen());
    w.Frames(1);
    EXPECT_EQ(w.record().套装, name);
    w.Restart();
    EXPECT_EQ(game::TextOf(w.record().套装), name);
    EXPECT_TRUE(w.Shown("套装Transform", name));
}

TEST_F(PurchaseTest, NailDesignsAreBoughtInTheManicureSceneOnly) {
    SetCoins(200);
    w.Restart(1);
    w.TapObject("designs/hearts美甲all");
    w.Run(0.25f);
    ASSERT_NE(w.Cost(), nullptr);
    EXPECT_EQ(w.Cost()->NailButton, w.Obj("designs/hearts美甲all").GetComponent<game::NailButton>());
    EXPECT_EQ(w.Cost()->ClothesButton, nullptr);
    w.TapObject("Cost/BuyButton");
    EXPECT_EQ(w.record().diamond, 120);
    EXPECT_EQ(Count("hearts美甲all"), 1);
    w.Run(0.3f);
    EXPECT_TRUE(w.OpenPopups().empty());
}

TEST_F(PurchaseTest, ABuyInAnotherSceneOrWithoutItsCallerDoesNothing) {
    SetCoins(500);
    w.Restart(2);
    engine::Popup* popup = w.rt().Get<engine::UiManager>().ShowPopup("Cost");
    w.Frames(1);
    auto* cp = popup->gameObject().GetComponent<game::CostPopup>();
    cp->Reset(static_cast<game::ClothesButton*>(nullptr), {}, 100, "tee");
    cp->Buy();
    EXPECT_EQ(w.record().diamond, 500);
    EXPECT_EQ(Count("tee"), 0);
    // In the boutique, a nail design's offer has no clothes caller: nothing is paid.
    w.Restart(3);
    popup = w.rt().Get<engine::UiManager>().ShowPopup("Cost");
    w.Frames(1);
    cp = popup->gameObject().GetComponent<game::CostPopup>();
    cp->Reset(static_cast<game::NailButton*>(nullptr), {}, 100, "hearts美甲all");
    cp->Buy();
    EXPECT_EQ(w.record().diamond, 500);
}

}  // namespace
}  // namespace dresstest
