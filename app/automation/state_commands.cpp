// The game's state: state, prefs, log, events, sounds, object_at. The lists (log, events, sounds) live for
// the process and take "since":N; every such reply has `next`, the index after its last entry.
#include "app/automation/automation_session.h"
#include "app/automation/frames.h"
#include "engine/core/log.h"

#if GT_HAVE_ENGINE_AUDIO
#include "engine/audio/audio.h"
#endif
#if GT_HAVE_ENGINE_UI
#include "engine/ui/ui.h"
#endif
#if GT_HAVE_ENGINE_PHYSICS
#include "engine/physics/physics.h"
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
    for (const auto& [category, name] : engine::ui::ShownViews(rt)) views.push_back({category, name});
    for (const auto& name : engine::ui::OpenPopups(rt)) popups.push_back(name);
#endif
    // Without the UI module no view or popup can exist, so the empty lists are the true answer.
    c.reply["views"] = std::move(views);
    c.reply["popups"] = std::move(popups);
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
    table.AddUnavailable("object_at", "engine/ui and engine/physics");
}

}  // namespace app
