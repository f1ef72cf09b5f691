// A bounded random play under the sanitizers: random taps, drags, the buildings and common buttons,
// waits that cross scene changes, restarts, ad outcomes and `record set` junk, through the same driver a
// client uses. It runs for GT_SOAK_SECONDS (default 45) and checks, besides "no crash, no sanitizer
// report", what a player must never see: a reply that is not one of the protocol's, a game fault, or a
// restart that loses what was stored.
#include <chrono>
#include <cstdlib>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "tests/e2e/driver.h"

namespace {

using e2e::GameDriver;
using e2e::Json;

const std::set<std::string> kCodes = {"bad_json", "unknown_command", "bad_argument", "not_found",
                                      "not_actionable", "timeout", "not_available"};

const char* const kNames[] = {"BathBuilding", "MakeUpBuilding", "ManicureBuilding", "DressingBuilding",
                              "PetBuilding", "Book", "StoryBubble0", "StartButton", "addDiamond", "setting",
                              "CloseButton", "backButton", "nextButton", "rvButton", "RvButton", "BuyButton",
                              "CancelButton", "bgmToggle", "effectToggle", "Pet1", "Pet2", "PhotoButton0",
                              "Load", "back", "DeleteButton上衣"};

// `record set` values: good ones, wrong types, numbers out of range, big texts (under the line limit).
Json JunkRecordSet(std::mt19937& rng) {
    const char* fields[] = {"diamond", "count", "BGM", "unlockList", "头发", "pet1ticks", "isbubbleShowedList",
                            "nail1", "noSuchField", "firstBath"};
    const Json values[] = {5, -1, 2147483648LL, 1.5, true, "text", nullptr, Json::array({"初始上衣", 3}),
                           Json::array({true, false}), Json::object(), std::string(300000, 'z'),
                           Json::array({std::string(200000, 'q'), std::string(200000, 'r')})};
    Json set = Json::object();
    const int n = 1 + int(rng() % 3);
    for (int i = 0; i < n; ++i)
        set[fields[rng() % std::size(fields)]] = values[rng() % std::size(values)];
    return {{"cmd", "record"}, {"set", set}};
}

Json RandomCommand(std::mt19937& rng, int w, int h) {
    auto x = [&] { return int(rng() % unsigned(w + 40)) - 20; };  // sometimes just off the screen
    auto y = [&] { return int(rng() % unsigned(h + 40)) - 20; };
    switch (rng() % 12) {
        case 0:
        case 1: return {{"cmd", "tap"}, {"x", x()}, {"y", y()}};
        case 2: {
            Json pts = Json::array();
            for (int i = 0, n = 2 + int(rng() % 6); i < n; ++i) pts.push_back({x(), y()});
            return {{"cmd", "drag"}, {"points", pts}, {"frames_per_point", 1 + int(rng() % 3)}};
        }
        case 3:
        case 4:
        case 5: return {{"cmd", "tap_object"}, {"name", kNames[rng() % std::size(kNames)]}};
        case 6: return {{"cmd", "step"}, {"frames", int(rng() % 90)}};
        case 7: return {{"cmd", "wait"}, {"seconds", double(rng() % 300) / 100.0}};
        case 8: return JunkRecordSet(rng);
        case 9: {
            const char* outcomes[] = {"reward", "close", "fail"};
            return {{"cmd", "ads"}, {"finish", outcomes[rng() % 3]}};
        }
        case 10: return {{"cmd", "press"}, {"x", x()}, {"y", y()}};
        default: return {{"cmd", "release"}};
    }
}

TEST(Soak, RandomPlayUnderTheSanitizersFindsNothing) {
    const char* env = std::getenv("GT_SOAK_SECONDS");
    const double seconds = env ? std::atof(env) : 45.0;
    const int w = 540, h = 960;
    GameDriver game([&](app::SessionConfig& c) {
        c.screenWidth = w;
        c.screenHeight = h;
    });
    game.Ok({{"cmd", "ads"}, {"sdk", "start"}});
    std::mt19937 rng(20260101);
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    int commands = 0, restarts = 0, refused = 0;
    while (std::chrono::steady_clock::now() < end) {
        if (rng() % 150 == 0) {
            // What is stored must be what the next run loads.
            const Json prefs = game.Ok({{"cmd", "prefs"}})["prefs"];
            game.Ok({{"cmd", "restart"}});
            ++restarts;
            if (prefs.contains("data")) {
                ASSERT_EQ(game.Ok({{"cmd", "record"}})["record"], prefs["data"]) << "after " << commands << " commands";
            }
            continue;
        }
        const Json cmd = RandomCommand(rng, w, h);
        const Json& r = game.Send(cmd);
        ++commands;
        ASSERT_TRUE(r.is_object() && r.contains("ok")) << cmd.dump().substr(0, 200);
        if (r["ok"] == false) {
            ++refused;
            ASSERT_TRUE(kCodes.count(r.value("code", ""))) << cmd.dump().substr(0, 200) << " -> " << r.dump();
        } else if (cmd["cmd"] == "record") {
            ASSERT_EQ(r["saved"], (Json{{"store", true}, {"file", true}})) << "a healthy disk takes every save";
        }
    }
    EXPECT_GT(commands, 50);
    EXPECT_GT(refused, 0) << "the junk was refused somewhere";
    std::printf("soak: %d commands, %d restarts, %d refused in %.0f s\n", commands, restarts, refused, seconds);
}

}  // namespace
