// The game's state: state, prefs, log, events, sounds, object_at. The lists (log, events, sounds) live for
// the process and take "since":N; every such reply has `next`, the index after its last entry.
#include <algorithm>

#include "app/automation/automation_session.h"
#include "app/automation/frames.h"
#include "engine/core/log.h"

#if GT_HAVE_ENGINE_AUDIO
#include "engine/audio/audio.h"
#endif
#if GT_HAVE_ENGINE_UI && GT_HAVE_ENGINE_PHYSICS
#define GT_HAVE_OBJECT_AT 1
#include "app/automation/object_record.h"
#include "engine/physics/physics2d.h"
#endif
#if GT_HAVE_ENGINE_UI
#include "engine/ui/ui_manager.h"
#endif

namespace app {
namespace {

size_t SinceArg(const Json& cmd) {
    return size_t(OptIntArg(cmd, "since", 0, int64_t(1) << 53).value_or(0));
}

void State(CommandContext& c) {
    engine::Runtime& rt = c.runtime();
    PutStepState(c.reply, rt);
    c.reply["sceneName"] = rt.activeScene().name();
    Json views = Json::array(), popups = Json::array();
#if GT_HAVE_ENGINE_UI
    // TryGet: a scene that never used the UI has no views or popups, and asking must not create them.
    if (const auto* ui = rt.TryGet<engine::UiManager>()) {
        for (const auto& [category, name] : ui->ShownViews()) views.push_back({category, name});
        for (const auto& name : ui->OpenPopupNames()) popups.push_back(name);
    }
#endif
    // Without the UI module no view or popup can exist, so the empty lists are the true answer.
    c.reply["views"] = std::move(views);
    c.reply["popups"] = std::move(popups);
    // Wall-clock costs differ from run to run, so they come only when asked: replies stay replayable.
    if (Arg(c.cmd, "costs") && BoolArg(c.cmd, "costs")) {
        const engine::FrameCost& cost = rt.lastFrameCost();
        c.reply["lastFrame"] = {{"updateMs", cost.updateMs}, {"renderMs", cost.renderMs}, {"endMs", cost.endMs},
                                {"sceneActivated", cost.sceneActivated}};
    }
}

void Prefs(CommandContext& c) {
    Json prefs = Json::object();
    for (const auto& [key, value] : c.session.prefs().All())
        std::visit([&, &k = key](const auto& v) { prefs[k] = v; }, value);
    c.reply["prefs"] = std::move(prefs);
}

void LogCmd(CommandContext& c) {
    size_t since = SinceArg(c.cmd);
    since = std::min(since, engine::Log::Count());
    Json lines = Json::array();
    const auto entries = engine::Log::Lines(since);
    for (const auto& l : entries)
        lines.push_back({{"level", l.level == engine::LogLevel::Warning ? "warning" : "info"}, {"text", l.text}});
    c.reply["lines"] = std::move(lines);
    c.reply["next"] = since + entries.size();
}

#if GT_HAVE_SERVICES_ATTRIBUTION
void Events(CommandContext& c) {
    const auto& recorder = c.session.recorders().events;
    const size_t since = std::min(SinceArg(c.cmd), recorder.size());
    Json events = Json::array();
    for (const auto& e : recorder.Since(since)) events.push_back({{"name", e.name}, {"values", e.values}});
    c.reply["events"] = std::move(events);
    c.reply["next"] = since + c.reply["events"].size();
}
#endif

#if GT_HAVE_ENGINE_AUDIO
void Sounds(CommandContext& c) {
    auto& audio = c.runtime().Get<engine::Audio>();
    const auto& played = audio.played();
    const size_t since = std::min(SinceArg(c.cmd), played.size());
    Json list = Json::array();
    for (size_t i = since; i < played.size(); ++i) list.push_back({{"db", played[i].db}, {"name", played[i].name}});
    Json playing = Json::array();
    for (const auto& p : audio.Playing()) playing.push_back({{"db", p.db}, {"name", p.name}});
    c.reply["played"] = std::move(list);
    c.reply["playing"] = std::move(playing);
    c.reply["next"] = played.size();
}
#endif

#if GT_HAVE_OBJECT_AT
// The front-most UI element that takes touches at the point, and the object of the front-most collider
// there on the default layers (a zero-length ray cast from the point's world position).
void ObjectAt(CommandContext& c) {
    engine::Runtime& rt = c.runtime();
    const engine::Vec2 screen{float(std::clamp(NumberArg(c.cmd, "x"), -1e9, 1e9)),
                              float(std::clamp(NumberArg(c.cmd, "y"), -1e9, 1e9))};
    engine::GameObject* ui = rt.Get<engine::UiManager>().ObjectAt(screen);
    c.reply["ui"] = ui ? Json(ui->Path()) : Json(nullptr);
    const engine::Vec2 world = ScreenToWorld(rt, screen);
    const engine::RaycastHit2D hit = engine::Physics2D::Raycast(world, {0, 0});
    c.reply["collider"] = hit ? Json(hit.gameObject()->Path()) : Json(nullptr);
}
#endif

}  // namespace

void RegisterStateCommands(CommandTable& table) {
    table.Add("state", State);
    table.Add("prefs", Prefs);
    table.Add("log", LogCmd);
#if GT_HAVE_SERVICES_ATTRIBUTION
    table.Add("events", Events);
#else
    table.AddUnavailable("events", "services/attribution");
#endif
#if GT_HAVE_ENGINE_AUDIO
    table.Add("sounds", Sounds);
#else
    table.AddUnavailable("sounds", "engine/audio");
#endif
#if GT_HAVE_OBJECT_AT
    table.Add("object_at", ObjectAt);
#else
    table.AddUnavailable("object_at", "engine/ui and engine/physics");
#endif
}

}  // namespace app
