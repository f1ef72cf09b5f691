// Finding objects: find (one record, found:false is an answer, not a failure) and query (every object of
// the active scene with a component of a type, in scene order).
#include "app/automation/automation_session.h"
#include "app/automation/object_record.h"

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

}  // namespace

void RegisterFindCommands(CommandTable& table) {
    table.Add("find", FindCmd);
    table.Add("query", Query);
}

}  // namespace app
