// Helpers of the hub's end-to-end tests: small queries over the automation replies.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "tests/e2e/driver.h"

namespace hub_e2e {

using e2e::GameDriver;
using e2e::Json;

inline bool HasView(const Json& state, const std::string& category, const std::string& name) {
    for (const auto& v : state["views"])
        if (v[0] == category && v[1] == name) return true;
    return false;
}
inline Json State(GameDriver& g) { return g.Ok({{"cmd", "state"}}); }
inline Json Find(GameDriver& g, const std::string& name) { return g.Ok({{"cmd", "find"}, {"name", name}}); }
inline Json Step(GameDriver& g, int frames) { return g.Ok({{"cmd", "step"}, {"frames", frames}}); }
inline Json Wait(GameDriver& g, double seconds) { return g.Ok({{"cmd", "wait"}, {"seconds", seconds}}); }
inline Json Tap(GameDriver& g, const std::string& name) { return g.Ok({{"cmd", "tap_object"}, {"name", name}}); }
// Game time runs as fast as frames can be made here, while a scene's art is rasterized on a worker in
// real time: a load can take many frames, so the time-outs are generous.
inline Json WaitScene(GameDriver& g, int scene, double timeout = 120) {
    return g.Ok({{"cmd", "wait_scene"}, {"scene", scene}, {"timeout", timeout}});
}
inline float Mixer(GameDriver& g, const std::string& p) { return g.Ok({{"cmd", "mixer"}})["params"][p].get<float>(); }
inline Json Record(GameDriver& g) { return Json::parse(g.Ok({{"cmd", "record"}})["record"].get<std::string>()); }
inline int Diamond(GameDriver& g) { return Record(g)["diamond"].get<int>(); }
inline bool ToggleOn(GameDriver& g, const std::string& name) {
    return Find(g, name)["components"]["Toggle"]["isOn"].get<bool>();
}
// Past the loading view of the first start: the top bar is up and the hub takes taps.
inline void PastLoading(GameDriver& g) {
    Step(g, 1);
    Tap(g, "StartButton");
    Step(g, 20);
}
// A screen size of a test run by several: the driver's set-up for it, and its name in test names.
struct ScreenSize {
    int w, h;
    std::function<void(app::SessionConfig&)> Config() const {
        return [w = w, h = h](app::SessionConfig& c) {
            c.screenWidth = w;
            c.screenHeight = h;
        };
    }
    std::string Name() const { return std::to_string(w) + "x" + std::to_string(h); }
};
// A fresh start of the process (the loading view first), then into the scene `building` opens, past its
// fade in.
inline void OpenAfterRestart(GameDriver& g, const std::string& building, int scene) {
    g.Ok({{"cmd", "restart"}});
    Step(g, 60);  // on a small screen the start button is still sliding in at the first frame
    Tap(g, "StartButton");
    Step(g, 20);
    Wait(g, 0.5);
    Tap(g, building);
    WaitScene(g, scene, 15000);
    Wait(g, 2);
}
inline std::vector<std::string> Warnings(GameDriver& g, size_t since, const std::string& part) {
    std::vector<std::string> out;
    for (const auto& l : g.Ok({{"cmd", "log"}, {"since", since}})["lines"])
        if (l["level"] == "warning" && l["text"].get<std::string>().find(part) != std::string::npos)
            out.push_back(l["text"]);
    return out;
}
inline size_t LogNext(GameDriver& g) { return g.Ok({{"cmd", "log"}, {"since", 1 << 30}})["next"].get<size_t>(); }

}  // namespace hub_e2e
