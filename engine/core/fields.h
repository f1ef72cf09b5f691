// Inspectable fields: a behaviour lists its fields once (by the names the game's data and automation use)
// and gets, for free, the JSON view that automation's `find` shows and the typed `set` it accepts.
//
//   CareManager() { Field("step", &step); Field("nextButton", &nextButton); }
//
// Supported: bool, int, int64, float, double, std::string, Vec2, Vec3, Color, vectors of those,
// object references (GameObject* / Ref<T>, shown by name, not settable) and custom getters.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

using Json = nlohmann::json;

struct FieldEntry {
    std::string name;
    std::function<Json()> get;
    // Returns "" on success, else why the value was refused. Null for read-only fields.
    std::function<std::string(const Json&)> set;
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
