// The need bubbles: one care sequence per tap, the walk to the bubble's spot, the payment (at once when
// the pet's coin is still flying, else a second after arrival), the care animation and sound, the sleep
// with its lasting state, and a care sequence that starts while the pet is still on a wander walk.
#include "tests/game/pets/yard_fixture.h"

namespace {

using engine::Vec3;
using kittest::KitWorld;
using petstest::Yard;

// A yard where only pet 1 lives its life, with the given bubble showing.
struct OneNeed {
    KitWorld w;
    Yard y{w};
    explicit OneNeed(game::NeedBubble& (*which)(Yard&)) : bubble(&which(y)) {
        y.NoWalks();
        y.NoBubbles();
        w.Frames(1);
        bubble->gameObject().SetActive(true);
        y.pet(0).isbubble = true;
        w.Frames(1);
    }
    game::NeedBubble* bubble;
    void TapBubble() { y.Tap(w.Screen(bubble->transform().position())); }
};

game::NeedBubble& Drink(Yard& y) { return *y.pets[0].drink; }
game::NeedBubble& Eat(Yard& y) { return *y.pets[0].eat; }
game::NeedBubble& Sleep(Yard& y) { return *y.pets[0].sleep; }

TEST(NeedBubble, FoodAndWaterWalkPayCareAndLetThePetAskAgain) {
    struct Case {
        const char* what;
        game::NeedBubble& (*which)(Yard&);
        Vec3 spot;
        Vec3 bowl;
    };
    const Case cases[] = {
        {"water", Drink, petstest::kDrinkSpot, petstest::kWaterBowl},
        {"food", Eat, petstest::kEatSpot, petstest::kFoodBowl},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        OneNeed n(c.which);
        const int diamond = n.w.record().diamond;
        n.TapBubble();
        EXPECT_TRUE(n.bubble->isclick);
        EXPECT_EQ(n.y.Anim(0), "DogWalk 0");
        n.w.Run(1.4f);
        EXPECT_TRUE(n.bubble->gameObject().activeSelf()) << "on until the pet arrives";
        n.w.Run(0.15f);
        EXPECT_EQ(n.y.Pos(0), c.spot);
        EXPECT_FALSE(n.bubble->gameObject().activeSelf());
        EXPECT_FALSE(n.bubble->isclick);
        EXPECT_EQ(n.y.Anim(0), "DogEat");
        EXPECT_TRUE(n.w.Played("dog licking"));
        EXPECT_EQ(n.y.pet(0).rotationY, c.bowl.x >= c.spot.x ? 180 : 0) << "turned to the bowl";
        EXPECT_TRUE(n.y.pet(0).isbubble) << "still busy with the need";
        n.w.Run(0.9f);
        EXPECT_FALSE(n.y.pets[0].coin->isMonving) << "the payment waits a second after arrival";
        n.w.Run(0.2f);
        EXPECT_TRUE(n.y.pets[0].coin->isMonving);
        n.w.Run(0.9f);
        EXPECT_FALSE(n.y.pet(0).isbubble) << "two seconds after arrival the pet may ask again";
        n.w.Run(0.2f);
        EXPECT_EQ(n.w.record().diamond, diamond + 5);
    }
}

TEST(NeedBubble, APaymentWaitingForItsSecondIsPaidWhenTheYardEnds) {
    auto n = std::make_unique<OneNeed>(Eat);
    const int diamond = n->w.record().diamond;
    n->TapBubble();
    n->w.Run(1.6f);  // arrived; the payment waits a second
    ASSERT_FALSE(n->bubble->gameObject().activeSelf());
    ASSERT_FALSE(n->y.pets[0].coin->isMonving);
    n->w.rt().DestroyImmediate(n->bubble->gameObject());
    EXPECT_EQ(n->w.record().diamond, diamond + 5);
    EXPECT_NE(n->w.prefs().GetString("data").find("\"diamond\":" + std::to_string(diamond + 5)), std::string::npos);
    n->w.Run(1.5f);
    EXPECT_EQ(n->w.record().diamond, diamond + 5) << "paid once";
}

TEST(NeedBubble, TappingTwiceDuringTheWalkStartsOneCareSequence) {
    OneNeed n(Drink);
    const int diamond = n.w.record().diamond;
    n.TapBubble();
    n.w.Run(0.3f);
    n.TapBubble();
    n.w.Run(0.5f);
    n.TapBubble();
    n.w.Run(5);
    EXPECT_EQ(n.w.record().diamond, diamond + 5);
    int licks = 0;
    for (const auto& p : n.w.rt().Get<engine::Audio>().played()) licks += p.name == "dog licking";
    EXPECT_EQ(licks, 1);
}

TEST(NeedBubble, ArrivingWhileThePetsCoinFliesPaysAtOnce) {
    OneNeed n(Eat);
    const int diamond = n.w.record().diamond;
    n.TapBubble();
    n.w.Run(1.0f);
    n.y.pets[0].coin->Move(7);  // an earlier payment still in the air when the pet arrives
    n.w.Run(0.55f);
    ASSERT_FALSE(n.bubble->gameObject().activeSelf());
    EXPECT_EQ(n.y.pets[0].coin->flightsInAir(), 2) << "the new amount flies at once";
    n.w.Run(1.1f);
    EXPECT_EQ(n.w.record().diamond, diamond + 12);
    n.w.Run(2);
    EXPECT_EQ(n.w.record().diamond, diamond + 12) << "and is not paid a second time";
}

TEST(NeedBubble, ATapOffTheBubbleOrOnAnotherLayerStartsNothing) {
    OneNeed n(Drink);
    n.y.Tap(n.w.Screen(n.bubble->transform().position() + Vec3{1.5f, 0, 0}));
    EXPECT_FALSE(n.bubble->isclick);
    // The bubble's ray sees layer 8 only: a collider in front on another layer does not hide it.
    engine::GameObject& cover = n.w.rt().CreateObject("cover");
    cover.transform.localPosition = n.bubble->transform().position();
    cover.AddComponent<engine::BoxCollider2D>().size = {3, 3};
    cover.AddComponent<engine::SpriteRenderer>().sortingLayerName = "Foreground";
    n.w.Frames(1);
    n.TapBubble();
    EXPECT_TRUE(n.bubble->isclick);
}

TEST(NeedBubble, SleepLiesDownStoresTheMomentAndShowsTheCountdown) {
    OneNeed n(Sleep);
    n.w.rt().clock.SetLocal(engine::Clock::TicksFromCivil({2026, 3, 4, 21, 5, 9}));
    const int diamond = n.w.record().diamond;
    n.TapBubble();
    n.w.Run(1.45f);
    EXPECT_FALSE(n.y.pet(0).isSleep);
    EXPECT_FALSE(n.w.prefs().Has("date1"));
    n.w.Run(0.1f);
    game::Pet& pet = n.y.pet(0);
    EXPECT_EQ(n.y.Pos(0), petstest::kBeds[0]);
    EXPECT_TRUE(pet.isSleep);
    EXPECT_FALSE(pet.isbubble);
    EXPECT_EQ(n.y.Anim(0), "DogSleep");
    EXPECT_TRUE(n.y.pets[0].countdown->gameObject().activeSelf());
    EXPECT_FALSE(n.bubble->gameObject().activeSelf());
    const auto& data = n.w.record();
    EXPECT_TRUE(data.pet1Sleep);
    EXPECT_FALSE(data.pet2Sleep);
    const int64_t asleep = n.w.rt().clock.LocalTicks();
    EXPECT_NEAR(double(data.pet1ticks), double(asleep), double(engine::kTicksPerSecond) / 10);
    EXPECT_EQ(n.y.pets[0].countdown->recordTime, data.pet1ticks);
    const std::string stored = n.w.prefs().GetString("data");
    EXPECT_NE(stored.find("\"pet1Sleep\":true"), std::string::npos);
    EXPECT_NE(stored.find("\"pet1ticks\":" + std::to_string(data.pet1ticks)), std::string::npos);
    EXPECT_EQ(n.w.prefs().GetString("date1"), engine::Clock::FormatIso(data.pet1ticks));
    EXPECT_EQ(n.w.prefs().GetString("date1").substr(0, 16), "2026-03-04T21:05");
    EXPECT_TRUE(n.w.Played("dog snore"));
    n.w.Run(2.2f);
    EXPECT_EQ(n.w.record().diamond, diamond + 5);
}

TEST(NeedBubble, SleepOfPetTwoUsesItsOwnFields) {
    KitWorld w;
    Yard y(w);
    y.NoWalks();
    y.NoBubbles();
    w.Frames(1);
    y.pets[1].sleep->gameObject().SetActive(true);
    y.pet(1).isbubble = true;
    w.Frames(1);
    y.Tap(w.Screen(y.pets[1].sleep->transform().position()));
    w.Run(1.6f);
    EXPECT_TRUE(w.record().pet2Sleep);
    EXPECT_NE(w.record().pet2ticks, 0);
    EXPECT_FALSE(w.record().pet1Sleep);
    EXPECT_EQ(w.record().pet1ticks, 0);
    EXPECT_TRUE(w.prefs().Has("date2"));
    EXPECT_FALSE(w.prefs().Has("date1"));
}

// A bubble may show while the pet is still on its way to a walking point. Its care walk must not have
// the wander walk pull the pet off the bowl or the bed once it has arrived.
TEST(NeedBubble, ACareSequenceEndsAWanderWalkWhereThePetIs) {
    KitWorld w;
    Yard y(w);
    y.pet(1).walkInterval = 1e9f;
    y.NoBubbles();
    w.Run(3.1f);
    ASSERT_TRUE(y.pet(0).walking());
    y.pets[0].sleep->gameObject().SetActive(true);
    y.pet(0).isbubble = true;
    w.Frames(1);
    y.Tap(w.Screen(y.pets[0].sleep->transform().position()));
    EXPECT_FALSE(y.pet(0).walking());
    w.Run(4);
    EXPECT_TRUE(y.pet(0).isSleep);
    EXPECT_EQ(y.Pos(0), petstest::kBeds[0]) << "asleep on its bed, not dragged on to the point";
}

}  // namespace
