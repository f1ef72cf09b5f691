// Pet: ownership and sleep at start, the walks between the yard's points, the bubble timer, facing,
// and picking a pet up (which must stop only that pet's own walk).
#include <algorithm>

#include "engine/tween/tweens.h"
#include "tests/game/pets/yard_fixture.h"

namespace {

using engine::Vec3;
using kittest::KitWorld;
using petstest::Yard;

TEST(Pet, APetTheRecordDoesNotOwnIsHiddenAndNeverActs) {
    struct Case {
        bool pet1, pet2;
    };
    for (const Case c : {Case{false, true}, Case{true, false}, Case{false, false}}) {
        SCOPED_TRACE(testing::Message() << "pet1 " << c.pet1 << " pet2 " << c.pet2);
        KitWorld w;
        // The record is changed before the yard exists because ownership is read when the pets
        // start.
        w.record().pet1 = c.pet1;
        w.record().pet2 = c.pet2;
        Yard y(w);
        const Vec3 start1 = y.Pos(0);
        // Fifteen seconds outlast both the 3 s walk interval and the 11 s bubble interval, so an
        // active pet would have moved and asked by now.
        w.Run(15);
        EXPECT_EQ(y.pet(0).gameObject().activeSelf(), c.pet1);
        EXPECT_EQ(y.pet(1).gameObject().activeSelf(), c.pet2);
        if (!c.pet1) {
            EXPECT_EQ(y.Pos(0), start1);
            EXPECT_FALSE(y.pet(0).isbubble);
        }
    }
}

TEST(Pet, APetAsleepInTheRecordStartsAsleepAtItsSleepPosition) {
    KitWorld w;
    w.record().pet2Sleep = true;
    // Asleep for 55 s already. The countdown then reads "4:5", which is 245 s: 245 + 55 makes a
    // sleep of 300 s, and the seconds are not padded with a zero.
    w.record().pet2ticks = w.rt().clock.LocalTicks() - 55 * engine::kTicksPerSecond;
    Yard y(w);
    w.Frames(2);
    game::Pet& pet = y.pet(1);
    EXPECT_TRUE(pet.isSleep);
    EXPECT_EQ(y.Pos(1), petstest::kBeds[1]);
    EXPECT_EQ(y.Anim(1), "DogSleep");
    EXPECT_TRUE(y.pets[1].countdown->gameObject().activeSelf());
    EXPECT_EQ(pet.rotationY, 180);
    EXPECT_LT(pet.rig->localScale.x, 0) << "the 180-degree orientation mirrors the rig";
    EXPECT_EQ(y.pets[1].timeText->text, "4:5");
    EXPECT_FALSE(y.pet(0).isSleep);
    // Longer than the walk and the bubble intervals, so a pet whose timers still acted in its
    // sleep would have left the bed.
    w.Run(20);
    EXPECT_EQ(y.Pos(1), petstest::kBeds[1]) << "a sleeping pet does nothing";
}

TEST(Pet, WalksEveryWalkIntervalToAPointNoPetHolds) {
    KitWorld w;
    Yard y(w);
    y.NoBubbles();
    int walks = 0;
    // The points at which the fixture places the pets. A change of currentPointIndex counts as one
    // walk, and it happens when the walk starts, not on arrival.
    int lastPoint[2] = {0, 3};
    // A minute of yard life: about ten walks per pet.
    for (int f = 0; f < 3600; ++f) {
        w.Frames(1);
        // A pet claims its target and frees the point it leaves in the same frame. Two pets
        // therefore never hold more than two flags between them, even in mid-walk.
        ASSERT_LE(y.FlagCount(), 2);
        const int a = y.pet(0).currentPointIndex, b = y.pet(1).currentPointIndex;
        ASSERT_NE(a, b);
        ASSERT_TRUE(y.manager->isStayList[size_t(a)]);
        ASSERT_TRUE(y.manager->isStayList[size_t(b)]);
        for (int i = 0; i < 2; ++i) {
            const int now = y.pet(i).currentPointIndex;
            if (now != lastPoint[i]) {
                ++walks;
                lastPoint[i] = now;
            }
        }
    }
    // A 3 s wait and a 3 s walk make a cycle of 6 s, so about 20 walks a minute for the two pets
    // together. The bound of 16 leaves slack for the frames lost in between.
    EXPECT_GE(walks, 16);
}

TEST(Pet, AYardWithEveryPointTakenMakesThePetWaitInsteadOfSearchingForEver) {
    KitWorld w;
    Yard y(w);
    y.NoBubbles();
    // Two of these flags belong to no pet, so nothing will free them and the search for a target
    // finds no point.
    y.manager->isStayList = {true, true, true, true};
    // Just past the 3 s interval, so pet 1 has tried to walk once.
    w.Run(3.5f);
    EXPECT_FALSE(y.pet(0).walking());
    EXPECT_EQ(y.Pos(0), petstest::kPoints[0]);
    bool warned = false;
    for (const auto& l : engine::Log::Lines()) warned = warned || l.text.find("no free walking point") != std::string::npos;
    EXPECT_TRUE(warned);
}

TEST(Pet, ABubbleBobsWhereItsPetStandsNow) {
    KitWorld w;
    Yard y(w);
    y.NoWalks();
    y.NoBubbles();
    engine::GameObject& bubble = y.pets[0].drink->gameObject();
    bubble.AddComponent<game::BubbleTranslateLoop>();
    bubble.SetActive(true);
    // Lets the bob run first, so that a position remembered from this spell would show up as an
    // error after the pet has moved.
    w.Run(0.5f);
    bubble.SetActive(false);
    y.pet(0).transform().SetPosition(y.Pos(0) + Vec3{4, -1, 0});  // the pet walks on meanwhile
    w.Run(1.3f);
    bubble.SetActive(true);
    w.Frames(1);
    const Vec3 offset = bubble.transform.position() - y.Pos(0);
    EXPECT_NEAR(offset.x, 0, 1e-4f);
    // The bubble's parent sits 1.6 above the pet and the bob adds up to 0.1. With the pet moved
    // from (-3, -2) to (1, -3), the bubble must be between y -1.4 and -1.3.
    EXPECT_GE(offset.y, 1.6f - 1e-4f) << "above its pet, not where it bobbed before";
    EXPECT_LE(offset.y, 1.7f + 1e-4f);
}

TEST(Pet, AWalkTakesThreeSecondsAfterTheWalkInterval) {
    KitWorld w;
    Yard y(w);
    y.NoBubbles();
    // Pet 2 stays on point 3 for the whole test, so pet 1's target can only be 1 or 2.
    y.pet(1).walkInterval = 1e9f;
    w.Run(2.9f);
    EXPECT_EQ(y.pet(0).currentPointIndex, 0) << "walkInterval is 3 s";
    // 3.1 s in total: the walk has just begun, and the target is claimed at its start.
    w.Run(0.2f);
    const int target = y.pet(0).currentPointIndex;
    EXPECT_NE(target, 0);
    EXPECT_NE(target, 3);
    EXPECT_FALSE(y.manager->isStayList[0]) << "the point left is free again";
    EXPECT_TRUE(y.pet(0).walking());
    EXPECT_EQ(y.Anim(0), "DogWalk 0");
    EXPECT_TRUE(y.AnimBool(0, "Walk"));
    // 5.9 s in total, still short of the arrival at about 6 s. The next step goes to 6.2 s.
    w.Run(2.8f);
    EXPECT_TRUE(y.pet(0).walking());
    w.Run(0.3f);
    EXPECT_FALSE(y.pet(0).walking());
    EXPECT_EQ(y.Pos(0), petstest::kPoints[target]);
    EXPECT_FALSE(y.AnimBool(0, "Walk"));
    EXPECT_TRUE(y.pet(0).iswalk);
}

TEST(Pet, FacesTheLargerXWithTheMirroredOrientation) {
    struct Case {
        float x;
        float rotationY;
    };
    KitWorld w;
    Yard y(w);
    const float own = y.Pos(0).x;
    // With the pet at x -3 the targets are -1, -3, -3.01 and -8. An equal x counts as the larger
    // side and gives 180.
    for (const Case c : {Case{own + 2, 180}, Case{own, 180}, Case{own - 0.01f, 0}, Case{own - 5, 0}}) {
        y.pet(0).Rotate(c.x);
        EXPECT_EQ(y.pet(0).rotationY, c.rotationY) << c.x;
        EXPECT_EQ(y.pet(0).rig->localScale.x < 0, c.rotationY == 180) << c.x;
    }
}

TEST(Pet, ABubbleShowsOnlyAfterElevenSecondsCountedWhileNoneShows) {
    KitWorld w;
    Yard y(w);
    y.NoWalks();
    y.pet(1).bubbleInvterVal = 1e9f;
    // Which of the three needs comes up is left open, so any one of them counts.
    auto showing = [&] {
        const auto& p = y.pets[0];
        return p.drink->gameObject().activeSelf() || p.eat->gameObject().activeSelf() ||
               p.sleep->gameObject().activeSelf();
    };
    // Stops 0.1 s short of the 11 s interval; the next step passes it.
    w.Run(10.9f);
    EXPECT_FALSE(showing());
    EXPECT_FALSE(y.pet(0).isbubble);
    w.Run(0.2f);
    EXPECT_TRUE(showing());
    EXPECT_TRUE(y.pet(0).isbubble);
    EXPECT_EQ(y.pet(0).bubbleTime, 0);
    w.Run(5);
    EXPECT_EQ(y.pet(0).bubbleTime, 0) << "the timer stands while a bubble shows";
}

TEST(Pet, NoBubbleWhileHeldButTheCountGoesOn) {
    KitWorld w;
    Yard y(w);
    y.NoWalks();
    y.pet(1).bubbleInvterVal = 1e9f;
    w.Run(1);
    const auto at = w.Screen(y.Pos(0));
    w.Press(at);
    ASSERT_TRUE(y.pet(0).isdrag);
    // With the second before the press this makes 13 s, past the interval. The count has to run on
    // while the pet is held, or the bubble could not appear in the first frame after the release.
    w.Run(12);
    EXPECT_FALSE(y.pet(0).isbubble);
    EXPECT_GT(y.pet(0).bubbleTime, 11);
    w.Release(at);
    w.Frames(1);
    EXPECT_TRUE(y.pet(0).isbubble) << "the bubble comes at once after the release";
}

TEST(Pet, PickUpBarksDanglesAndReleaseReturnsToIdle) {
    KitWorld w;
    Yard y(w);
    y.NoWalks();
    y.NoBubbles();
    w.Frames(1);
    // The yard's opening plays the same "dog bark", so the number of sounds is noted first to tell
    // the pick-up's bark from that one.
    const size_t before = w.rt().Get<engine::Audio>().played().size();
    const auto at = w.Screen(y.Pos(0));
    w.Press(at);
    EXPECT_TRUE(y.pet(0).isdrag);
    EXPECT_FALSE(y.pet(0).iswalk);
    EXPECT_EQ(y.Anim(0), "DogPull");
    EXPECT_TRUE(y.AnimBool(0, "Pull"));
    const auto& played = w.rt().Get<engine::Audio>().played();
    ASSERT_GT(played.size(), before);
    EXPECT_EQ(played.back().name, "dog bark");
    w.Release(at);
    EXPECT_FALSE(y.pet(0).isdrag);
    EXPECT_TRUE(y.pet(0).iswalk);
    EXPECT_EQ(y.Anim(0), "DogIdle");
    EXPECT_FALSE(y.AnimBool(0, "Pull"));
}

TEST(Pet, ATapBesideThePetPicksNothingUp) {
    KitWorld w;
    Yard y(w);
    y.NoWalks();
    y.NoBubbles();
    w.Frames(1);
    // The pet's collider is 2 wide, so it ends 1 unit from the centre and a press 1.5 away misses
    // it.
    w.Press(w.Screen(y.Pos(0) + Vec3{1.5f, 0, 0}));
    EXPECT_FALSE(y.pet(0).isdrag);
    EXPECT_FALSE(y.pet(1).isdrag);
}

TEST(Pet, DragsOnlyInsideTheBand) {
    // None leaves the fixture's band of -8 to 1 as it is; the other two move one edge onto the
    // finger.
    enum Bound { None, AtTop, AtButtom };
    struct Case {
        const char* what;
        float y;
        Bound at;  // the band's edge is put exactly where the finger lands
        bool moves;
    };
    const Case cases[] = {
        {"inside", -4, None, true},
        {"just below top", petstest::kTop - 0.05f, None, true},
        {"at top (strict)", petstest::kTop, AtTop, false},
        {"above top", petstest::kTop + 3, None, false},
        {"at buttom (strict)", petstest::kButtom, AtButtom, false},
        {"below buttom", petstest::kButtom - 1, None, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        KitWorld w;
        Yard y(w);
        y.NoWalks();
        y.NoBubbles();
        w.Frames(1);
        const Vec3 start = y.Pos(0);
        w.Press(w.Screen(start));
        // A first move to a spot inside the band gives a known last valid position, which the
        // refused moves must leave unchanged.
        const Vec3 inside{-1, -3, 0};
        w.MoveTo(w.Screen(inside));
        const engine::Vec2 finger = w.Screen({0.5f, c.y, 0});
        // Going to the screen and back can change the last digits of a float. The edge is
        // therefore set to the height the finger really lands on, so that the comparison meets
        // true equality.
        const float landed = engine::Camera::main()->ScreenToWorldPoint({finger.x, finger.y, 0}).y;
        if (c.at == AtTop) y.top->localPosition.y = landed;
        if (c.at == AtButtom) y.buttom->localPosition.y = landed;
        w.MoveTo(finger);
        const Vec3 now = y.Pos(0);
        if (c.moves) {
            EXPECT_NEAR(now.x, 0.5f, 0.02f);
            EXPECT_NEAR(now.y, c.y, 0.02f);
        } else {
            EXPECT_NEAR(now.x, inside.x, 0.02f) << "left at its last position inside the band";
            EXPECT_NEAR(now.y, inside.y, 0.02f);
        }
        EXPECT_EQ(now.z, 0);
    }
}

// The fault this guards against: picking a pet up used to stop every tween of the scene, which lost
// the coins in flight, froze the other pet mid-walk and left a care sequence hanging for good.
TEST(Pet, PickingUpStopsOnlyThatPetsOwnWalk) {
    KitWorld w;
    Yard y(w);
    y.NoBubbles();
    y.pet(1).walkInterval = 1e9f;  // pet 2 is moved by hand below
    // A bobbing bubble, pet 1 walking, pet 2 sent on a walk, pet 2's coin in flight.
    engine::GameObject& bob = w.rt().CreateObject("bob");
    bob.AddComponent<game::BubbleTranslateLoop>();
    w.Run(3.1f);
    ASSERT_TRUE(y.pet(0).walking());
    // From here to Walk the test does by hand what a pet does when it picks a target: free the old
    // point, flag the new one, store its index and clear iswalk.
    y.manager->isStayList[3] = false;
    // Pet 1 has left point 0 for 1 or 2, and the other of the two is free. If it took 1, pet 2
    // goes to 2.
    const int free2 = y.manager->isStayList[1] ? 2 : 1;
    y.manager->isStayList[size_t(free2)] = true;
    y.pet(1).currentPointIndex = free2;
    y.pet(1).iswalk = false;
    y.pet(1).Walk(free2);
    y.pets[1].coin->Move(5);
    y.pets[0].coin->Move(7);
    w.Frames(3);
    const float bobBefore = bob.transform.position().y;
    // Read while both coins are still flying, so neither 5 nor 7 is in it yet and the expected
    // gain is 12.
    const int diamond = w.record().diamond;

    const auto at = w.Screen(y.Pos(0));
    w.Press(at);
    ASSERT_TRUE(y.pet(0).isdrag);
    EXPECT_FALSE(y.pet(0).walking()) << "the held pet's own walk stops";
    const Vec3 held = y.Pos(0);
    w.Run(1.2f);
    EXPECT_EQ(w.record().diamond, diamond + 12) << "both coins in flight are paid";
    EXPECT_NE(bob.transform.position().y, bobBefore) << "the bubbles go on bobbing";
    // Together with the 1.2 s and the three frames before, this is over 3.2 s, enough for pet 2's
    // walk of 3 s to end.
    w.Run(2);
    EXPECT_EQ(y.Pos(1), petstest::kPoints[free2]) << "the other pet's walk goes on to its point";
    EXPECT_TRUE(y.pet(1).iswalk);
    EXPECT_EQ(y.Pos(0), held) << "the held pet stays where the finger holds it";
    w.Release(at);
    EXPECT_TRUE(y.pet(0).iswalk);
}

}  // namespace
