// Seeding state (tests and tools): record, set, mixer, haptics, screenshot.
#include "app/automation/automation_session.h"
#include "app/automation/file_paths.h"
#include "app/automation/object_record.h"

#if GT_HAVE_GAME_STATE
#include "game/state/game_data_manager.h"
#include "game/state/save_text.h"
#endif
#if GT_HAVE_ENGINE_AUDIO
#include "engine/audio/audio.h"
#endif
#if GT_HAVE_ENGINE_RENDER
#include "engine/render/png.h"
#include "engine/render/renderer.h"
#endif

namespace app {
namespace {

#if GT_HAVE_GAME_STATE
void Record(CommandContext& c) {
    game::GameDataManager& gdm = game::GameDataManager::Instance();
    if (const Json* fields = Arg(c.cmd, "set")) {
        if (!fields->is_object())
            Fail(code::kBadArgument, "\"set\" must be an object of fields, e.g. {\"diamond\":500}, not " + TypeOf(*fields));
        const game::GameData before = gdm.gameData;
        const std::string why = game::SetGameDataFields(gdm.gameData, *fields);
        if (!why.empty()) Fail(code::kBadArgument, why);
        const game::SaveResult saved = gdm.SaveGameData();
        if (saved.refused) {
            // All or nothing: a record the game would refuse to store is not kept alive either.
            gdm.gameData = before;
            Fail(code::kBadArgument, "the record was not changed: " + saved.problem);
        }
        c.reply["saved"] = {{"store", saved.store}, {"file", saved.file}};
    }
    c.reply["record"] = game::WriteSaveText(gdm.gameData);
}
#endif

void Set(CommandContext& c) {
    const std::string name = TextArg(c.cmd, "name");
    const std::string type = TextArg(c.cmd, "component");
    const std::string field = TextArg(c.cmd, "field");
    const Json& value = RequiredArg(c.cmd, "value");
    engine::GameObject* obj = FindObject(c.runtime(), name);
    engine::Component* target = nullptr;
    for (auto& comp : obj->components())
        if (type == comp->TypeName()) {
            target = comp.get();
            break;
        }
    if (!target) Fail(code::kNotFound, "'" + name + "' has no component " + type);
    const engine::FieldEntry* entry = target->fields().Find(field);
    if (!entry) Fail(code::kNotFound, type + " of '" + name + "' has no field '" + field + "'");
    const std::string why = target->SetField(field, value);
    if (!why.empty()) Fail(code::kBadArgument, type + "." + field + ": " + why);
    Json now = entry->get();
    TidyFloats(now);
    c.reply["value"] = std::move(now);
}

#if GT_HAVE_ENGINE_AUDIO
void Mixer(CommandContext& c) {
    Json params = Json::object();
    for (const auto& p : c.runtime().Get<engine::Audio>().mixer().parameters()) params[p.name] = p.decibels;
    TidyFloats(params);
    c.reply["params"] = std::move(params);
}
#endif

#if GT_HAVE_SERVICES_HAPTICS
void Haptics(CommandContext& c) { c.reply["selection"] = c.session.recorders().haptics.selectionCount(); }
#endif

#if GT_HAVE_ENGINE_RENDER
// The protocol writes the picture to the path the client names: an absolute path is taken as it stands
// (the client runs the game and owns its files); a relative one lands inside the data root, with the same
// confinement as `file`, so it can be read back with `file`. Either way it is a .png that never replaces
// or blocks one of the game's own files (file_paths.h).
void Screenshot(CommandContext& c) {
    const std::string name = TextArg(c.cmd, "path");
    std::string why;
    const std::optional<std::filesystem::path> path = ResolveScreenshotPath(c.session.paths().root, name, &why);
    if (!path) Fail(code::kBadArgument, why);
    std::error_code ec;
    std::filesystem::create_directories(path->parent_path(), ec);
    const engine::Image image = c.runtime().Get<engine::Renderer>().Screenshot(engine::PixelFormat::RGBA32);
    std::string error;
    if (image.Empty() || !engine::WritePngFile(path->string(), image, {}, &error))
        Fail(code::kFailed, "the screenshot could not be written to '" + name + "': " + error);
    c.reply["width"] = image.width;
    c.reply["height"] = image.height;
}
#endif

}  // namespace

void RegisterSeedCommands(CommandTable& table) {
#if GT_HAVE_GAME_STATE
    table.Add("record", Record);
#else
    table.AddUnavailable("record", "game/state");
#endif
    table.Add("set", Set);
#if GT_HAVE_ENGINE_AUDIO
    table.Add("mixer", Mixer);
#else
    table.AddUnavailable("mixer", "engine/audio");
#endif
#if GT_HAVE_SERVICES_HAPTICS
    table.Add("haptics", Haptics);
#else
    table.AddUnavailable("haptics", "services/haptics");
#endif
#if GT_HAVE_ENGINE_RENDER
    table.Add("screenshot", Screenshot);
#else
    table.AddUnavailable("screenshot", "engine/render");
#endif
}

}  // namespace app
