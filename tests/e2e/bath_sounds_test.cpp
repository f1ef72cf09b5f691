// Every press a player makes in the bath is answered by a sound: a whole bath from the bath house to the
// finish, then the restart and back buttons of a fresh bath, each tap checked against the sounds the
// game started in the frames of that tap.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/e2e/bath_util.h"
#include "tests/e2e/driver.h"
#include "tests/e2e/hub_util.h"

namespace {

using e2e::GameDriver;
using e2e::Json;
using namespace hub_e2e;
using namespace bath_e2e;

// Taps as a finger does (down, then up a frame later, at the object's screen point) and collects the taps
// that no effect sound answered. An answer is an effect started by the press or by the release and still
// playing when that frame ends: music does not count, nor a sound started and stopped in the same frame,
// which the player never hears.
struct PressLog {
    GameDriver& g;
    size_t next = 0;
    std::vector<std::string> silent;
    int presses = 0;

    explicit PressLog(GameDriver& game) : g(game) {
        next = g.Ok({{"cmd", "sounds"}, {"since", 1 << 30}})["next"].get<size_t>();
    }
    // True when an effect started since the last look is playing still.
    bool Heard(std::string& started) {
        const Json r = g.Ok({{"cmd", "sounds"}, {"since", next}});
        next = r["next"].get<size_t>();
        started += r["played"].dump();
        bool heard = false;
        for (const Json& s : r["played"]) {
            if (s["db"] != "Effects") continue;
            for (const Json& p : r["playing"]) heard = heard || p == s;
        }
        return heard;
    }
    void Tap(const std::string& name) {
        ++presses;
        const Json f = Find(g, name);
        ASSERT_TRUE(f["activeInHierarchy"].get<bool>()) << name << " is not there to tap";
        std::string started;
        g.Ok({{"cmd", "press"}, {"x", f["screen"][0]}, {"y", f["screen"][1]}});
        const bool onPress = Heard(started);
        g.Ok({{"cmd", "release"}});
        const bool onRelease = Heard(started);
        if (!onPress && !onRelease) silent.push_back(name + " (started: " + started + ")");
    }
};

std::string Joined(const std::vector<std::string>& names) {
    std::string out;
    for (const std::string& n : names) out += (out.empty() ? "" : ", ") + n;
    return out;
}

TEST(BathSounds, EveryPressOfAWholeBathSounds) {
    GameDriver g;
    PastLoading(g);
    PressLog log(g);
    PlayBathToEndPopup(g, 1, {}, [&](const std::string& name) { log.Tap(name); });
    Wait(g, 1.2);           // the finish handler comes a second after the popup opened
    log.Tap("nextButton");  // the finish
    WaitScene(g, 0, 15000);
    EXPECT_EQ(log.presses, 9);  // the house, the ball, the mask, five next buttons and the finish
    EXPECT_TRUE(log.silent.empty()) << "silent presses: " << Joined(log.silent);

    // A fresh bath: restart in its first step (it changes nothing there) and back to the hub.
    log.Tap("BathBuilding");
    WaitScene(g, 2, 15000);
    Wait(g, 1.2);
    log.Tap("restartButton");
    log.Tap("backButton");
    EXPECT_TRUE(log.silent.empty()) << "silent presses: " << Joined(log.silent);
}

}  // namespace
