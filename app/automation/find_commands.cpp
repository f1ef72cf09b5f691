// Finding objects: find (one record, found:false is an answer, not a failure), query (every object of
// the active scene with a component of a type, in scene order) and scene_dump (the active scene, or one
// object's subtree, in the form of a scene description).
#include "app/automation/automation_session.h"
#include "app/automation/object_record.h"
#include "engine/scenefile/scene_file.h"

namespace app {
namespace {

void FindCmd(CommandContext& c) {
    const std::string name = TextArg(c.cmd, "name");
    engine::GameObject* obj = FindObject(c.runtime(), name, /*mayBeMissing=*/true);
    if (!obj) {
        c.reply["found"] = false;
        return;
    }
    Json record = FindRecord(c.runtime(), *obj);
    for (auto& [k, v] : record.items()) c.reply[k] = std::move(v);
}

void Query(CommandContext& c) {
    const std::string type = TextArg(c.cmd, "component");
    if (type.empty()) Fail(code::kBadArgument, "\"component\" must name a component type such as \"SpriteRenderer\"");
    engine::Runtime& rt = c.runtime();
    Json objects = Json::array();
    for (auto& o : rt.activeScene().objects()) {
        if (o->isDestroyed()) continue;
        for (auto& comp : o->components())
            if (type == comp->TypeName()) {
                objects.push_back(FindRecord(rt, *o));
                break;
            }
    }
    c.reply["objects"] = std::move(objects);
}

void SceneDump(CommandContext& c) {
    engine::Runtime& rt = c.runtime();
    const std::optional<std::string> name = OptTextArg(c.cmd, "name");
    if (!name) {
        c.reply["scene"] = engine::DumpScene(rt, rt.activeScene());
        return;
    }
    engine::GameObject* obj = FindObject(rt, *name);  // not found: a failure that names it
    c.reply["scene"] = engine::DumpScene(rt, *obj->scene(), obj);
}

}  // namespace

void RegisterFindCommands(CommandTable& table) {
    table.Add("find", FindCmd);
    table.Add("query", Query);
    table.Add("scene_dump", SceneDump);
}

}  // namespace app
