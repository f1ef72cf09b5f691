// The save text of a GameData: the text stored under the preference "data" and in "GameData.json".
//
// Writing gives one JSON object on one line, a member per field in declaration order (see save_json.h for
// the escapes): a fresh record is exactly 942 characters, starting {"level":1,"count":0,"\u5934\u53D1":...
//
// Reading starts from a fresh record and applies each member whose key names a field (others are skipped,
// missing ones keep their defaults; a list replaces the whole list; null makes a text or list absent).
// Stored text may be damaged, so reading is defensive and reports what it could not take:
//   - Unreadable: not JSON, truncated, over the size or depth limits, or not an object at the top. The
//     record is fresh.
//   - Repaired: valid JSON, but some member had the wrong type for its field (a text for a number, a number
//     out of range, a fraction for a count, a list element of the wrong type) or a text held an undecodable
//     character (a lone surrogate escape). Such a member keeps its default (a list keeps the elements that
//     fit; a bool list reads false for a bad element, so positions stay), the character becomes U+FFFD, and
//     `problems` names each one. Everything else is taken, so one bad member never costs the whole record.
//   - Clean: everything was taken as stored.
#pragma once

#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/core/fields.h"
#include "game/state/game_data.h"

namespace game {

// ---- the field table (declaration order = stored order) --------------------------------------------

using GameDataMember =
    std::variant<int32_t GameData::*, int64_t GameData::*, bool GameData::*, Text GameData::*,
                 RecordList<std::string> GameData::*, RecordList<bool> GameData::*, NullRef GameData::*>;

struct GameDataField {
    std::string_view name;  // UTF-8, as the stored text's key
    GameDataMember member;
    std::string escapedKey;  // "\"<key with escapes>\":", ready to append
};

const std::vector<GameDataField>& GameDataFields();
const GameDataField* FindGameDataField(std::string_view name);

// ---- writing and reading -------------------------------------------------------------------------------

void AppendSaveText(std::string& out, const GameData& data);
std::string WriteSaveText(const GameData& data);

struct SaveTextRead {
    enum class Status { Clean, Repaired, Unreadable };
    Status status = Status::Unreadable;
    GameData data;                      // fresh when Unreadable
    std::vector<std::string> problems;  // what was not taken, and why (at most a few dozen lines)
    std::string Summary() const;        // the problems on one line, for a log warning
};

SaveTextRead ReadSaveText(std::string_view text);

// Why ReadSaveText would refuse the save text of `data`, `textBytes` long (over the reader's size or value
// limits), or "" when it reads back. The writer checks this before storing anything, so no save can leave a
// record the next start refuses.
std::string SaveTextOverLimits(const GameData& data, size_t textBytes);

// The record as the engine's own serializer would write it (JsonType::JsonUtlity): members in the same
// order, UTF-8 as is, with blanks after separators. No Part reads it back; it exists for completeness.
std::string WriteEngineJson(const GameData& data);

// ---- automation's `record` command -----------------------------------------------------------------

// Sets fields named as stored from a JSON object ({"diamond":5,"unlockList":[...]}); all or nothing.
// "" on success, else why (an unknown field, a value of the wrong type), and `data` is unchanged.
std::string SetGameDataFields(GameData& data, const engine::Json& fields);

}  // namespace game
