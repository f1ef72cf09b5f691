// GameDataManager: the one owner of the live save record; JsonMgr: the store that writes and reads it.
//
// GameDataManager::Instance() is created on first use and loads the record. Every change of lasting state
// is followed by SaveGameData(), which writes the whole record: first the preference "data", then the file
// "GameData.json" in the persistent folder (replaced atomically), both with the same save text.
//
// Loading takes the best copy there is and heals the other one at once (the rule, and why, is in this
// module's README): a clean "data" and an equal file are the normal case; when they differ, the copy
// written last wins; when "data" is missing or damaged (a store moved aside, cleared, read as garbage),
// a readable GameData.json gives the record; only with neither copy is the record fresh. Whatever was
// readable and is about to be overwritten is first kept as files/GameData.<why>-<timestamp>.json (never
// overwriting an earlier copy), and a warning names it.
//
// Saving refuses a record whose text the loader would refuse (over 1 MiB or its value limit): nothing is
// written and the last good copies stay. A failing write (disk full, read-only store or folder) warns on
// the first failure of a run of failures and then every 100th; the game goes on, and SaveGameData's result
// says which copies the save reached.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "game/state/game_data.h"

namespace game {

class Process;

enum class JsonType { JsonUtlity = 0, LitJson = 1 };

// Where one save went. Callers that only save may ignore it; the automation reply and the window's notice
// read it.
struct SaveResult {
    bool store = false;    // the preference "data" holds this save
    bool file = false;     // GameData.json holds this save
    bool refused = false;  // not written at all: the record is over the limits the loader keeps
    std::string problem;   // why a copy was not written ("" when both were)
    bool ok() const { return store && file; }
};

class JsonMgr {
  public:
    static JsonMgr& Instance();

    // Sets the preference "data" to the save text of `data`, then writes `fileName`.json in the persistent
    // folder: the save text for LitJson, the engine serializer's text for JsonUtlity, "" for other values.
    SaveResult SaveData(const GameData& data, const std::string& fileName, JsonType type);

    // "GameData": the best of the two copies (see above), fresh when there is neither. Other names: fileName.json from the read-only data folder, else the
    // persistent folder, else fresh; nullopt for an unknown JsonType.
    std::optional<GameData> LoadData(const std::string& fileName, JsonType type);
};

class GameDataManager {
  public:
    // How the live record came to be, for diagnostics and tests. FromFile: "data" was missing, damaged or
    // older than GameData.json, and the record came from the file.
    enum class Origin { Fresh, Stored, FromFile, Repaired, FreshAfterDamage };

    static GameDataManager& Instance();

    GameData gameData;

    // SaveData(gameData, "GameData", LitJson).
    SaveResult SaveGameData();

    // The latest save's result, and how many saves of this process missed a copy (the window's notice).
    const SaveResult& lastSave() const;
    int failedSaves() const;

    Origin origin() const { return origin_; }
    // The kept copy of a damaged "data" text ("" when none was made).
    const std::string& damagedCopy() const { return damagedCopy_; }
    // Every copy kept aside while loading (damaged texts, a lagging or damaged file), in the order made.
    const std::vector<std::string>& keptCopies() const { return keptCopies_; }

    explicit GameDataManager(Process& process);  // loads; use Instance()

  private:
    Origin origin_ = Origin::Fresh;
    std::string damagedCopy_;
    std::vector<std::string> keptCopies_;
};

}  // namespace game
