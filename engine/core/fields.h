// Inspectable fields: a behaviour lists its fields once (by the names the game's data and automation use)
// and gets, for free, the JSON view that automation's `find` shows and the typed `set` it accepts.
//
//   CareManager() { Field("step", &step); Field("nextButton", &nextButton); }
//
// Supported: bool, int, int64, float, double, std::string, Vec2, Vec3, Color, vectors of those,
// object references (GameObject* or a component pointer, and vectors of them: shown by name, not settable
// by automation, but bound by a scene description through `bind`) and custom getters.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

using Json = nlohmann::json;

class GameObject;

struct FieldEntry {
    std::string name;
    std::function<Json()> get;
    // Returns "" on success, else why the value was refused. Null for read-only fields.
    std::function<std::string(const Json&)> set;
    // Reference fields only: points the field at the given objects (one for a single reference, any number
    // for a list; a null entry leaves it null). "" on success, else why (the object lacks the field's
    // component kind). Null for every other field.
    std::function<std::string(const std::vector<GameObject*>&)> bind;
    bool isList = false;  // a list of references
};

class FieldTable {
public:
    void Add(FieldEntry entry) { entries_.push_back(std::move(entry)); }
    const std::vector<FieldEntry>& Entries() const { return entries_; }
    const FieldEntry* Find(const std::string& name) const {
        for (auto& e : entries_)
            if (e.name == name) return &e;
        return nullptr;
    }

private:
    std::vector<FieldEntry> entries_;
};

}  // namespace engine
