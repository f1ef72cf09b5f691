/*
 * Maps a wardrobe slot to its name, back again, and to its text in the save record.
 */
#include "game/dressing/my_enum.h"

namespace game {

namespace {
// Indexed by the enum's value, so the order must match Part. Renaming an entry changes what both
// PartName and PartFromName accept or return.
constexpr const char* kNames[kPartCount] = {"头发", "上衣", "下装", "鞋", "套装", "项链", "手链", "美甲all", "美甲135", "美甲24"};
}  // namespace

const char* PartName(Part p) {
    const int i = int(p);
    return i >= 0 && i < kPartCount ? kNames[i] : "";
}

// The match is exact, and `out` is left untouched when it fails.
bool PartFromName(std::string_view name, Part& out) {
    for (int i = 0; i < kPartCount; ++i)
        if (name == kNames[i]) {
            out = Part(i);
            return true;
        }
    return false;
}

Text* RecordSlot(GameData& d, Part p) {
    switch (p) {
        case Part::头发: return &d.头发;
        case Part::上衣: return &d.上衣;
        case Part::下装: return &d.下装;
        case Part::鞋: return &d.鞋;
        case Part::套装: return &d.套装;
        case Part::项链: return &d.项链;
        case Part::手链: return &d.手链;
        case Part::美甲all: return &d.美甲all;
        case Part::美甲135: return &d.美甲135;
        case Part::美甲24: return &d.美甲24;
    }
    // Reached by an integer cast to Part from outside 0..9.
    return nullptr;
}

NailObject::NailObject() {
    FieldGetter("part", [this] { return engine::Json(int32_t(part)); });
}

}  // namespace game
