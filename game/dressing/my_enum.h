// MyEnum: the wardrobe's slots, shared by the outfit model (Player, Hand), the wardrobe buttons, the
// dragged copies and the delete buttons.
//
// `Part` 0..6 are the girl's slots (Player), 7..9 the hand's nail groups (Hand). Each slot's name is also
// the name of its field in the save record, so PartName gives the stored key ("上衣") and RecordSlot the
// record's text for that slot. `nailPart` is the type of a nail design marker's `part` (NailObject); no
// operation reads it, the hand takes a design's group from its DraggedObject's `Part`.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/behaviour.h"
#include "game/state/game_data.h"

namespace game {

class MyEnum : public engine::Behaviour {
public:
    enum class Part : int32_t {
        头发 = 0,
        上衣 = 1,
        下装 = 2,
        鞋 = 3,
        套装 = 4,
        项链 = 5,
        手链 = 6,
        美甲all = 7,
        美甲135 = 8,
        美甲24 = 9,
    };
    enum class nailPart : int32_t { 美甲all = 0, 美甲135 = 1, 美甲24 = 2 };

    const char* TypeName() const override { return "MyEnum"; }
};

using Part = MyEnum::Part;
using nailPart = MyEnum::nailPart;

constexpr int kPartCount = 10;
constexpr int kBodyPartCount = 7;  // 0..6 dress the girl

constexpr bool IsBodyPart(Part p) { return int32_t(p) >= 0 && int32_t(p) < kBodyPartCount; }
constexpr bool IsNailPart(Part p) { return int32_t(p) >= kBodyPartCount && int32_t(p) < kPartCount; }

// The member's name ("头发" ... "美甲24"), which is also the record's field; "" for a value outside the enum.
const char* PartName(Part p);
// The Part whose name is `name`; false when there is none.
bool PartFromName(std::string_view name, Part& out);
// The record's text for slot `p`, or null for a value outside the enum.
Text* RecordSlot(GameData& data, Part p);

// A behaviour that a nail design's template may carry; nothing reads its part (the hand goes by the
// design's DraggedObject).
class NailObject : public engine::Behaviour {
public:
    nailPart part = nailPart::美甲all;

    NailObject();
    const char* TypeName() const override { return "NailObject"; }
};

}  // namespace game
