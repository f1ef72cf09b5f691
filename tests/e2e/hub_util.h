// Helpers of the hub's end-to-end tests: small queries over the automation replies.
#pragma once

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
inline std::vector<std::string> Warnings(GameDriver& g, size_t since, const std::string& part) {
    std::vector<std::string> out;
    for (const auto& l : g.Ok({{"cmd", "log"}, {"since", since}})["lines"])
        if (l["level"] == "warning" && l["text"].get<std::string>().find(part) != std::string::npos)
            out.push_back(l["text"]);
    return out;
}
inline size_t LogNext(GameDriver& g) { return g.Ok({{"cmd", "log"}, {"since", 1 << 30}})["next"].get<size_t>(); }

}  // namespace hub_e2e
