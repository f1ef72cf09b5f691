// The pet yard played end to end through the automation driver, from the hub's PetBuilding, with the
// protocol's wall clock: a need cared for pays its coins after the walk, a sleep is stored and counted
// down, it goes on across leaving the yard and restarting the game, the countdown's tap wakes the dog,
// and picking a dog up never costs a coin in flight.
#include <string>

#include "engine/render/art.h"
#include "tests/e2e/hub_util.h"

namespace {

using namespace hub_e2e;

// Each test gets its own GameDriver and starts with the yard (scene 5) already open. The helpers
// below play the dogs' needs by name: Pet1 and Pet2 carry the state, and the countdown exists both
// as a bubble on the dog and as a separate panel.
class PetYard : public ::testing::Test {
protected:
    PetYard()
        : game([](app::SessionConfig& c) {
              // Handed to the driver's constructor, so the art cache is pointed at the source
              // tree's art and a cache folder in the build tree before the loading scene is
              // played.
              c.onRunStart = [](engine::Runtime& rt) {
                  rt.Get<engine::ArtCache>().Configure({std::string(GT_SOURCE_DIR) + "/content/art",
                                                        std::string(GT_BINARY_DIR) + "/test-art-cache"});
              };
          }) {
        PastLoading(game);
        EnterYard();
    }

    void EnterYard() {
        Tap(game, "PetBuilding");
        WaitScene(game, 5);
    }
    // The waits on both sides let the fades pass, so the home button takes the tap and a caller
    // can tap PetBuilding straight afterwards. About 2.4 s of sleep go by in them, which the
    // countdown tests must allow for.
    void LeaveYard() {
        Wait(game, 1.2);  // past the fade in
        Tap(game, "homeButton");
        WaitScene(game, 0);
        Wait(game, 1.2);
    }
    Json PetField(int pet, const std::string& field) {
        return Find(game, "Pet" + std::to_string(pet))["components"]["Pet"][field];
    }
    // The bubble a pet shows, or "".
    std::string Showing(int pet) {
        // Checks the hierarchy rather than the bubble's own flag, so a bubble under an inactive
        // parent counts as hidden. The first match wins.
        for (const char* b : {"drinkBubble", "eatBubble", "sleepBubble"})
            if (Find(game, "Pet" + std::to_string(pet) + "/" + b)["activeInHierarchy"].get<bool>()) return b;
        return "";
    }
    // Waits until `pet` asks (the other pet is kept from asking), and returns its bubble.
    std::string WaitForBubble(int pet) {
        // 3 - pet turns 1 into 2 and 2 into 1, so only these two numbers are valid. The huge
        // interval is not put back, so the other dog stays quiet afterwards and cannot add coins
        // or events of its own.
        game.Ok({{"cmd", "set"}, {"name", "Pet" + std::to_string(3 - pet)}, {"component", "Pet"},
                 {"field", "bubbleInvterVal"}, {"value", 1e9}});
        game.Ok({{"cmd", "wait_until"}, {"name", "Pet" + std::to_string(pet)},
                 {"check", {{"field", "components.Pet.isbubble"}, {"op", "=="}, {"value", true}}}, {"timeout", 20}});
        return Showing(pet);
    }
    // Cares for pet 1's needs until it asks for sleep, then puts it to sleep.
    void PutPet1ToSleep() {
        // Which need comes next is the game's choice, so drinks and meals are cared for until
        // sleep comes up. Those rounds earn coins too, so a test that compares coins must read the
        // balance after this helper.
        for (int i = 0; i < 15; ++i) {
            const std::string b = WaitForBubble(1);
            Tap(game, "Pet1/" + b);
            Wait(game, 1.6);
            if (b == "sleepBubble") return;
            // Leaves time for the payment that follows a drink or a meal. The sleep case returns
            // before it, as the extra second would already count against the 300 s of sleep.
            Wait(game, 1.0);
        }
        // FAIL ends only this helper, not the test that called it, so the caller's own checks
        // still run after it.
        FAIL() << "pet 1 never asked for sleep";
    }
    std::string CountdownText(int pet) {
        return Find(game, "countDownPanel" + std::to_string(pet) + "/timeText")["components"]["Text"]["text"];
    }
    bool CountdownShowing(int pet) {
        return Find(game, "Pet" + std::to_string(pet) + "/countDownBubble")["activeInHierarchy"].get<bool>();
    }
    // Reads the event log without a starting index, so events from before the yard count as well.
    // The text is stored under a key equal to the event's name, and must match in full.
    int EventsNamed(const std::string& name, const std::string& value) {
        int n = 0;
        for (const Json& e : game.Ok({{"cmd", "events"}})["events"])
            if (e["name"] == name && e["values"][name] == value) ++n;
        return n;
    }

    GameDriver game;
};

TEST_F(PetYard, OpensWithItsEventsMusicBarkAndTopBar) {
    Step(game, 2);
    EXPECT_EQ(EventsNamed("SubUI Enter", "level : 1 Count:0 Cname:pet"), 1);
    EXPECT_EQ(EventsNamed("Level Start", "level : 1 Count:0"), 1);
    bool music = false, bark = false;
    // Asks for what is sounding now, not for what was ever played, so the bark has to be checked
    // within the first frames.
    for (const Json& s : game.Ok({{"cmd", "sounds"}})["playing"]) {
        music |= s["name"] == "bgmpet";
        bark |= s["name"] == "dog bark";
    }
    EXPECT_TRUE(music);
    EXPECT_TRUE(bark);
    EXPECT_TRUE(HasView(State(game), "General", "General"));
    EXPECT_TRUE(Find(game, "Pet1")["activeInHierarchy"].get<bool>());
    EXPECT_TRUE(Find(game, "Pet2")["activeInHierarchy"].get<bool>());
}

TEST_F(PetYard, ATappedNeedPaysFiveCoinsAfterTheWalk) {
    const std::string bubble = WaitForBubble(2);
    // An empty name would turn the tap below into one on "Pet2/", so the test stops here.
    ASSERT_FALSE(bubble.empty());
    const int before = Diamond(game);
    Tap(game, "Pet2/" + bubble);
    Wait(game, 1.4);
    EXPECT_EQ(Diamond(game), before) << "nothing is paid during the walk";
    Wait(game, 3.0);  // arrival, a second's wait (or at once), the flight
    EXPECT_EQ(Diamond(game), before + 5);
    // The data entry is itself JSON held in a string, hence the second parse. It proves the coins
    // reached storage and not just the running game.
    const Json stored = Json::parse(game.Ok({{"cmd", "prefs"}})["prefs"]["data"].get<std::string>());
    EXPECT_EQ(stored["diamond"], before + 5);
}

TEST_F(PetYard, LeavingRightAfterTheDogArrivesStillPaysItsCoins) {
    const std::string bubble = WaitForBubble(2);
    const int before = Diamond(game);
    Tap(game, "Pet2/" + bubble);
    Wait(game, 1.55);  // arrived: the payment waits its second
    Tap(game, "homeButton");
    WaitScene(game, 0);
    Wait(game, 1.2);
    EXPECT_EQ(Diamond(game), before + 5);
}

TEST_F(PetYard, SleepIsStoredAndCountedDown) {
    PutPet1ToSleep();
    const Json record = Record(game);
    ASSERT_TRUE(record["pet1Sleep"].get<bool>());
    EXPECT_FALSE(record["pet2Sleep"].get<bool>());
    // Needs 64 bits, and a double could not hold such a value exactly. The bound lies about a
    // month before the start of 2026, so a moment counted from another epoch or in another unit
    // would fall well short.
    const int64_t ticks = record["pet1ticks"].get<int64_t>();
    EXPECT_GT(ticks, int64_t(639000000000000000));  // 2026 in ticks of 100 ns
    const Json prefs = game.Ok({{"cmd", "prefs"}})["prefs"];
    ASSERT_TRUE(prefs.contains("date1"));
    // Eleven characters cover the date and the T. The time of day is left out because it depends
    // on how long the dog took to ask for sleep.
    EXPECT_EQ(prefs["date1"].get<std::string>().substr(0, 11), "2026-01-01T");
    EXPECT_TRUE(CountdownShowing(1));
    EXPECT_EQ(Find(game, "Pet1")["components"]["Animator"]["state"], "DogSleep");
    Wait(game, 55);
    // 300 - 55 = 245 s left, which is 4 minutes and 5 seconds; the seconds are not padded, so it
    // reads 4:5 and not 4:05.
    EXPECT_EQ(CountdownText(1), "4:5");
    const float bar = Find(game, "countDownPanel1/Progressor")["components"]["ProgressBar"]["value"];
    // 1 - 55/300 is about 0.817. One second is 1/300, about 0.0033, so the tolerance allows the
    // bar to be roughly a second off.
    EXPECT_NEAR(bar, 1 - 55.f / 300, 0.004f);
    bool snoring = false;
    for (const Json& s : game.Ok({{"cmd", "sounds"}})["playing"]) snoring |= s["name"] == "dog snore";
    EXPECT_TRUE(snoring);
    EXPECT_TRUE(PetField(1, "isSleep").get<bool>());
}

TEST_F(PetYard, ComingBackAfterTheWholeSleepWakesThePetOnTheSecondFrame) {
    PutPet1ToSleep();
    LeaveYard();
    EXPECT_TRUE(Record(game)["pet1Sleep"].get<bool>()) << "leaving does not wake the pet";
    // One second more than the 300 s sleep, moved on the wall clock alone while the yard is
    // closed.
    game.Ok({{"cmd", "clock"}, {"advance", 301}});
    Tap(game, "PetBuilding");
    WaitScene(game, 5);
    EXPECT_TRUE(PetField(1, "isSleep").get<bool>()) << "the first frame finds it asleep";
    Step(game, 1);
    EXPECT_FALSE(PetField(1, "isSleep").get<bool>());
    EXPECT_FALSE(CountdownShowing(1));
    EXPECT_FALSE(Record(game)["pet1Sleep"].get<bool>());
    EXPECT_TRUE(PetField(1, "iswalk").get<bool>());
}

TEST_F(PetYard, ComingBackEarlierShowsTheTimeLeft) {
    PutPet1ToSleep();
    LeaveYard();
    game.Ok({{"cmd", "clock"}, {"advance", 100}});
    Tap(game, "PetBuilding");
    WaitScene(game, 5);
    Step(game, 1);
    EXPECT_TRUE(CountdownShowing(1));
    const Json cd = Find(game, "Pet1/countDownBubble")["components"]["CountDownBubble"];
    const int span = cd["span"];
    EXPECT_GE(span, 100);
    EXPECT_LT(span, 300);
    // The expected text is built from the span just read, since the scene changes add a few
    // seconds to the 100. A span of 103 leaves 197 s and gives 3:17.
    EXPECT_EQ(CountdownText(1), std::to_string((300 - span) / 60) + ":" + std::to_string((300 - span) % 60));
}

TEST_F(PetYard, ARestartMidSleepKeepsThePetAsleepWithTheTimeLeft) {
    PutPet1ToSleep();
    // Read before the restart, to be compared with the moment the countdown uses afterwards.
    const int64_t ticks = Record(game)["pet1ticks"];
    Wait(game, 20);
    game.Ok({{"cmd", "restart"}});
    PastLoading(game);
    EnterYard();
    Step(game, 2);
    EXPECT_TRUE(PetField(1, "isSleep").get<bool>());
    EXPECT_TRUE(CountdownShowing(1));
    EXPECT_EQ(Find(game, "Pet1")["components"]["Animator"]["state"], "DogSleep");
    const Json cd = Find(game, "Pet1/countDownBubble")["components"]["CountDownBubble"];
    EXPECT_EQ(cd["recordTime"].get<int64_t>(), ticks) << "counted from the stored moment";
    const int span = cd["span"];
    EXPECT_GE(span, 20);
    // The 20 s waited are the floor, so a sleep begun afresh by the restart would fail; the
    // ceiling leaves room for loading and entering the yard.
    EXPECT_LT(span, 60);
    EXPECT_EQ(CountdownText(1), std::to_string((300 - span) / 60) + ":" + std::to_string((300 - span) % 60));
    const Json sleepAt = Find(game, "Pet1Spots/sleepPosition")["position"];
    const Json at = Find(game, "Pet1")["position"];
    EXPECT_NEAR(at[0].get<double>(), sleepAt[0].get<double>(), 1e-3);
    EXPECT_NEAR(at[1].get<double>(), sleepAt[1].get<double>(), 1e-3);
}

TEST_F(PetYard, TappingTheCountdownWakesThePetAndTracksIt) {
    PutPet1ToSleep();
    Wait(game, 5);
    Tap(game, "Pet1/countDownBubble");
    EXPECT_FALSE(PetField(1, "isSleep").get<bool>());
    EXPECT_FALSE(CountdownShowing(1));
    EXPECT_FALSE(Record(game)["pet1Sleep"].get<bool>());
    EXPECT_EQ(EventsNamed("Rv Button", "level : 1 Count:0 type:BONUS name:Wake pet"), 1);
    // The tap itself has already changed the dog and the record; the sound is checked a frame
    // later.
    Step(game, 1);
    bool snoring = false;
    for (const Json& s : game.Ok({{"cmd", "sounds"}})["playing"]) snoring |= s["name"] == "dog snore";
    EXPECT_FALSE(snoring);
}

TEST_F(PetYard, TheVideoButtonWakesThePetWhateverTheVideoDoes) {
    game.Ok({{"cmd", "ads"}, {"sdk", "start"}});
    PutPet1ToSleep();
    Wait(game, 2);  // the video has loaded meanwhile
    Tap(game, "countDownPanel1/rvButton");
    // Checked before any command finishes the video, so waking cannot depend on its outcome.
    EXPECT_FALSE(PetField(1, "isSleep").get<bool>());
    EXPECT_FALSE(Record(game)["pet1Sleep"].get<bool>());
    EXPECT_FALSE(CountdownShowing(1));
    bool logged = false;
    for (const Json& l : game.Ok({{"cmd", "log"}})["lines"]) logged |= l["text"] == "11";
    EXPECT_TRUE(logged);
    EXPECT_EQ(EventsNamed("Rv Button", "level : 1 Count:0 type:BONUS name:Wake pet"), 0)
        << "the button is not the bubble: only a tap on the bubble is tracked";
    Step(game, 3);
    bool asked = false;
    for (const Json& c : game.Ok({{"cmd", "ads"}})["calls"]) asked |= c["op"] == "ShowRewardedAd";
    EXPECT_TRUE(asked) << "a rewarded video was asked for";
}

TEST_F(PetYard, PickingAPetUpWhileACoinFliesStillPaysTheCoin) {
    const std::string bubble = WaitForBubble(2);
    const int before = Diamond(game);
    Tap(game, "Pet2/" + bubble);
    // The component spells this field isMonving, and the string has to match it.
    game.Ok({{"cmd", "wait_until"}, {"name", "Pet2Coin/coin"},
             {"check", {{"field", "components.FlyToUI.isMonving"}, {"op", "=="}, {"value", true}}}, {"timeout", 5}});
    // The other dog is picked up and dragged while the coin is in the air (the dog that asked is still
    // busy with its need and cannot be picked up yet).
    const Json at = Find(game, "Pet1")["screen"];
    // Uses the screen position, as presses are given in screen coordinates. The press is held
    // through the moves and the wait until the release below, so the coin lands during the drag.
    game.Ok({{"cmd", "press"}, {"x", at[0]}, {"y", at[1]}});
    EXPECT_TRUE(PetField(1, "isdrag").get<bool>());
    game.Ok({{"cmd", "move"}, {"x", at[0].get<double>() + 40}, {"y", at[1]}});
    game.Ok({{"cmd", "move"}, {"x", at[0].get<double>() + 80}, {"y", at[1].get<double>() - 40}});
    Wait(game, 1.5);
    EXPECT_EQ(Diamond(game), before + 5);
    EXPECT_FALSE(Find(game, "Pet2Coin/coin")["components"]["FlyToUI"]["isMonving"].get<bool>());
    game.Ok({{"cmd", "release"}});
    EXPECT_FALSE(PetField(1, "isdrag").get<bool>());
    Wait(game, 2.5);
    EXPECT_FALSE(PetField(2, "isbubble").get<bool>()) << "the care sequence ran to its end";
}

}  // namespace
