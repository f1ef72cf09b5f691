// GameData: the one save record of the player (everything owned, worn, switched on or already seen).
//
// Fields are declared in the stored order, with the names the stored text uses; the fresh values are the
// default member initializers. Every Part reads and writes these fields directly on the live record
// (GameDataManager::Instance().gameData) and then calls SaveGameData.
//
// Absent values: a stored text may hold null for a text or a list (an older or foreign writer). Such a
// field is kept absent and written back as null, so nothing is invented:
//   - a text is a `Text` (std::optional<std::string>); std::nullopt is absent. In play texts are never
//     absent (an emptied slot gets ""); read one safely with TextOf(text), which gives "" for absent.
//     Absent never equals "" (`gd.套装 == ""` is false for an absent text).
//   - a list is a `RecordList`, a std::vector with an `absent` mark: an absent list reads as empty, so no
//     caller meets a missing list, and it is written as null only while it is absent and still empty.
//     Assigning a list to it makes it present.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

namespace game {

using Text = std::optional<std::string>;

inline const std::string& TextOf(const Text& t) {
    static const std::string kEmpty;
    return t ? *t : kEmpty;
}

template <class T>
class RecordList : public std::vector<T> {
  public:
    using Base = std::vector<T>;
    using Base::Base;
    RecordList() = default;
    RecordList(const Base& v) : Base(v) {}        // NOLINT: a plain list converts
    RecordList(Base&& v) : Base(std::move(v)) {}  // NOLINT
    RecordList& operator=(const Base& v) {
        Base::operator=(v);
        absent = false;
        return *this;
    }
    RecordList& operator=(Base&& v) {
        Base::operator=(std::move(v));
        absent = false;
        return *this;
    }
    RecordList& operator=(std::initializer_list<T> v) {
        Base::operator=(v);
        absent = false;
        return *this;
    }
    static RecordList Absent() {
        RecordList l;
        l.absent = true;
        return l;
    }
    // Written as null: absent and nothing added since.
    bool isAbsent() const { return absent && this->empty(); }

    bool absent = false;
};

// `nail1` is an untyped object reference that no code uses; it is always null.
struct NullRef {
    bool operator==(const NullRef&) const = default;
};

struct GameData {
    int32_t level = 1;
    int32_t count = 0;
    Text 头发 = "初始头发";
    Text 上衣 = "初始上衣";
    Text 下装 = "初始下装";
    Text 鞋 = "初始鞋子";
    Text 套装 = "";
    Text 项链 = "初始项链";
    Text 手链 = "初始手链";
    Text 美甲all = "";
    Text 美甲135 = "";
    Text 美甲24 = "";
    RecordList<std::string> unlockList{"初始上衣", "初始下装", "初始头发",
                                       "初始鞋子", "初始项链", "初始手链"};
    int32_t diamond = 100;
    RecordList<bool> unlockLevel;
    NullRef nail1;
    bool BGM = true;
    bool effect = true;
    bool shock = true;
    bool pet1 = true;
    bool pet2 = true;
    bool isteach = false;
    bool isteachMakeUp = false;
    bool isteachStory = false;
    bool pet1Sleep = false;
    bool pet2Sleep = false;
    int64_t pet1ticks = 0;
    int64_t pet2ticks = 0;
    RecordList<bool> isbubbleShowedList{false, false, false, false, false, false};
    RecordList<bool> shouldBubbleShowList{true, false, false, false, false};
    bool firstStory = false;
    bool firstMakeUp = true;
    bool firstBath = true;
    bool firstManicure = true;
};

// Field-by-field equality, absent marks included.
bool operator==(const GameData& a, const GameData& b);

}  // namespace game
