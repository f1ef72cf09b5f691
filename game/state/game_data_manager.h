// GameDataManager: the one owner of the live save record; JsonMgr: the store that writes and reads it.
//
// GameDataManager::Instance() is created on first use and loads the record: from the preference "data"
// (the only source the game reads), or fresh when there is no such key. Every change of lasting state is
// followed by SaveGameData(), which writes the whole record: first the preference "data", then the file
// "GameData.json" in the persistent folder (replaced atomically), both with the same save text.
//
// Damaged "data" (not a readable record, or members that had to be dropped): the text is kept as
// files/GameData.damaged-<timestamp>.json (never overwriting an earlier copy) and a warning names it;
// the record then comes from "GameData.json" when that file holds a clean record (it holds the text of
// the last save), else from what could be read of "data", else it is fresh. Once the damaged text is safely
// kept, the recovered record is saved at once, so the next start meets a clean "data".
//
// A failing file write (disk full, read-only folder) logs one warning until writes succeed again; the
// preference copy, set first, stays current and the game goes on.
#pragma once

#include <optional>
#include <string>

#include "game/state/game_data.h"

namespace game {

class Process;

enum class JsonType { JsonUtlity = 0, LitJson = 1 };

class JsonMgr {
  public:
    static JsonMgr& Instance();

    // Sets the preference "data" to the save text of `data`, then writes `fileName`.json in the persistent
    // folder: the save text for LitJson, the engine serializer's text for JsonUtlity, "" for other values.
    void SaveData(const GameData& data, const std::string& fileName, JsonType type);

    // "GameData": the record under "data" by the save text rules (with the recovery described above), or
    // fresh when there is no key "data". Other names: fileName.json from the read-only data folder, else the
    // persistent folder, else fresh; nullopt for an unknown JsonType.
    std::optional<GameData> LoadData(const std::string& fileName, JsonType type);
};

class GameDataManager {
  public:
    // How the live record came to be, for diagnostics and tests.
    enum class Origin { Fresh, Stored, FromFile, Repaired, FreshAfterDamage };

    static GameDataManager& Instance();

    GameData gameData;

    // SaveData(gameData, "GameData", LitJson).
    void SaveGameData();

    Origin origin() const { return origin_; }
    // The kept copy of a damaged "data" text ("" when none was made).
    const std::string& damagedCopy() const { return damagedCopy_; }

    explicit GameDataManager(Process& process);  // loads; use Instance()

  private:
    Origin origin_ = Origin::Fresh;
    std::string damagedCopy_;
};

}  // namespace game
