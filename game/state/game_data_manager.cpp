// Saving and loading the record, with recovery from a damaged store (see game_data_manager.h).
#include "game/state/game_data_manager.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/storage/storage.h"
#include "game/state/process.h"
#include "game/state/save_json.h"
#include "game/state/save_text.h"

namespace game {

namespace {

constexpr const char* kTag = "state";
constexpr const char* kDataKey = "data";
constexpr const char* kRecordName = "GameData";

std::string RecordFilePath(const Process& p, const std::string& fileName) {
    return p.paths().persistent + "/" + fileName + ".json";
}

std::string PrefText(const engine::PrefValue& v, bool& isText) {
    isText = std::holds_alternative<std::string>(v);
    if (isText) return std::get<std::string>(v);
    if (std::holds_alternative<int64_t>(v)) return std::to_string(std::get<int64_t>(v));
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.17g", std::get<double>(v));
    return buf;
}

// Keeps a text beside the record file as GameData.<why>-<stamp>.json, under a name no earlier copy has;
// "" when it could not.
std::string KeepCopy(const Process& p, const std::string& text, const char* why) {
    const engine::CivilTime t = engine::Clock::CivilFromTicks(p.runtime().clock.LocalTicks());
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "%04d%02d%02d-%02d%02d%02d", t.year, t.month, t.day, t.hour, t.minute,
                  t.second);
    std::error_code ec;
    std::filesystem::create_directories(p.paths().persistent, ec);
    // The same text kept before (a store that stays read-only loses the same comparison at every start) is
    // not kept again: one copy of each text is enough, and the folder must not grow with every start.
    const std::string prefix = std::string("GameData.") + why + "-";
    for (const auto& e : std::filesystem::directory_iterator(p.paths().persistent, ec)) {
        const std::string name = e.path().filename().string();
        if (name.rfind(prefix, 0) != 0) continue;
        engine::FileRead earlier = engine::ReadRegularFile(e.path().string(), text.size());
        if (earlier.ok() && earlier.data == text) return e.path().string();
    }
    const std::string base = p.paths().persistent + "/" + prefix + stamp;
    for (int n = 1; n <= 1000; ++n) {
        std::string path = base;
        if (n > 1) {
            path += '-';
            path += std::to_string(n);
        }
        path += ".json";
        if (std::filesystem::symlink_status(path, ec).type() != std::filesystem::file_type::not_found) continue;
        std::string error;
        if (engine::WriteFileAtomic(path, text, &error, engine::FileReport::Quiet)) return path;
        engine::Log::Warning(kTag, "could not keep the record text as " + path + " (" + error + ")");
        return "";
    }
    engine::Log::Warning(kTag, "could not keep the record text: too many earlier copies in " + p.paths().persistent);
    return "";
}

// One copy of the record as found at start-up.
struct Copy {
    enum class State { Missing, Clean, Repaired, Unreadable };
    State state = State::Missing;
    std::string text;
    SaveTextRead read;
    std::string why;  // Unreadable or Repaired: what was wrong
    bool readable() const { return state == State::Clean || state == State::Repaired; }
};

Copy ReadStoreCopy(const Process& p) {
    Copy c;
    const std::optional<engine::PrefValue> stored = p.prefs().Get(kDataKey);
    if (!stored) return c;
    bool isText = false;
    c.text = PrefText(*stored, isText);
    if (!isText) {
        c.state = Copy::State::Unreadable;
        c.why = "the preference holds a number, not a text";
        return c;
    }
    c.read = ReadSaveText(c.text);
    c.state = c.read.status == SaveTextRead::Status::Clean      ? Copy::State::Clean
              : c.read.status == SaveTextRead::Status::Repaired ? Copy::State::Repaired
                                                                : Copy::State::Unreadable;
    c.why = c.read.Summary();
    return c;
}

Copy ReadFileCopy(const std::string& path) {
    Copy c;
    // The reader's own limit: a bigger file cannot be a record the writer wrote.
    engine::FileRead f = engine::ReadRegularFile(path, SaveJsonLimits{}.maxBytes);
    if (f.status == engine::ReadStatus::Missing) return c;
    if (!f.ok()) {
        c.state = Copy::State::Unreadable;
        c.why = f.error;
        return c;
    }
    c.text = std::move(f.data);
    if (c.text.empty()) {
        c.state = Copy::State::Unreadable;
        c.why = "it is empty";
        return c;
    }
    c.read = ReadSaveText(c.text);
    c.state = c.read.status == SaveTextRead::Status::Clean      ? Copy::State::Clean
              : c.read.status == SaveTextRead::Status::Repaired ? Copy::State::Repaired
                                                                : Copy::State::Unreadable;
    c.why = c.read.Summary();
    return c;
}

// Beside the record file while GameData.json holds saves that the preference "data" missed (the store
// refused a write: read-only, full). The store is written first, so without this mark the file can only
// be the same as "data" or behind it.
std::string AheadMarkPath(const Process& p) { return p.paths().persistent + "/GameData.ahead"; }

bool Exists(const std::string& path) {
    struct stat st;
    return lstat(path.c_str(), &st) == 0;
}

struct RecordLoad {
    GameData data;
    GameDataManager::Origin origin = GameDataManager::Origin::Fresh;
    std::string damagedCopy;
    std::vector<std::string> kept;
    bool saveNow = false;  // a copy lags or is damaged: the chosen record is written to both at once
};

RecordLoad LoadRecord(const Process& p) {
    using Origin = GameDataManager::Origin;
    using State = Copy::State;
    RecordLoad out;
    const std::string filePath = RecordFilePath(p, kRecordName);
    Copy store = ReadStoreCopy(p);
    Copy file = ReadFileCopy(filePath);

    // Nothing readable that is about to be overwritten is lost: it is kept first. A copy that cannot be kept
    // holds the heal back, so the next start finds everything as it was.
    bool keepFailed = false;
    auto keep = [&](const Copy& c, const char* why) -> std::string {
        const std::string path = KeepCopy(p, c.text, why);
        if (path.empty())
            keepFailed = true;
        else
            out.kept.push_back(path);
        return path;
    };
    auto take = [&](Copy& c, Origin origin) {
        out.data = std::move(c.read.data);
        out.origin = origin;
    };

    if (store.state == State::Missing && file.state == State::Missing) return out;  // a new installation

    if (store.state == State::Clean && file.state == State::Clean && store.text == file.text) {
        take(store, Origin::Stored);
        return out;
    }

    if (store.state == State::Clean && file.state == State::Clean) {
        // The copies drifted. A kill between the two writes of a save leaves the file one save behind; a
        // store that refused writes leaves the file ahead, and then the mark beside it says so.
        if (Exists(AheadMarkPath(p))) {
            const std::string aside = keep(store, "older");
            engine::Log::Warning(kTag, filePath + " holds saves the preference \"data\" missed; using it" +
                                           (aside.empty() ? "" : " and keeping the older \"data\" as " + aside));
            take(file, Origin::FromFile);
        } else {
            // Normally a save cut off between the two writes; kept all the same, since a store that lost its
            // newest commits (a damaged WAL) looks the same from here.
            const std::string aside = keep(file, "older");
            engine::Log::Info(kTag, filePath + " was behind the preference \"data\" (a save was cut off between "
                                               "the two copies); writing it again" +
                                        (aside.empty() ? "" : ", the older file kept as " + aside));
            take(store, Origin::Stored);
        }
        out.saveNow = !keepFailed;
        return out;
    }

    if (store.state == State::Clean) {
        // The file is missing or damaged: the record is the store's; the file is written again at once.
        if (file.state != State::Missing && !file.text.empty()) {
            const std::string aside = keep(file, "damaged");
            engine::Log::Warning(kTag, filePath + " is damaged (" + file.why + ")" +
                                           (aside.empty() ? "" : "; kept it as " + aside));
        }
        take(store, Origin::Stored);
        out.saveNow = !keepFailed;
        return out;
    }

    if (store.state == State::Missing) {
        // No "data" at all, but a file: the store was damaged and moved aside, cleared, or replaced. The file
        // holds the last save, so the record comes from it rather than starting over.
        if (file.readable()) {
            if (file.state == State::Repaired) keep(file, "damaged");
            engine::Log::Warning(kTag, std::string("the preferences store holds no record (it was damaged, ") +
                                           "cleared or replaced); restored the record from " + filePath +
                                           (file.state == State::Repaired ? " (" + file.why + ")" : ""));
            take(file, Origin::FromFile);
        } else {
            const std::string aside = file.text.empty() ? "" : keep(file, "damaged");
            engine::Log::Warning(kTag, "the preferences store holds no record and " + filePath +
                                           " is unreadable (" + file.why + ")" +
                                           (aside.empty() ? "" : "; kept it as " + aside) +
                                           "; starting from a fresh record");
            out.origin = Origin::FreshAfterDamage;
        }
        out.saveNow = !keepFailed;
        return out;
    }

    // "data" is damaged: keep its text before anything can overwrite it, then find the best record there is.
    std::string note;
    if (store.text.empty()) {
        note = "it was empty";
    } else {
        out.damagedCopy = keep(store, "damaged");
        note = out.damagedCopy.empty() ? "no copy could be kept" : "kept the damaged text as " + out.damagedCopy;
    }
    engine::Log::Warning(kTag, "the saved record under \"data\" is damaged (" + store.why + "); " + note);
    if (file.state != State::Missing && file.state != State::Clean && !file.text.empty() && file.text != store.text) {
        const std::string fileCopy = keep(file, "damaged");
        engine::Log::Warning(kTag, filePath + " is damaged as well (" + file.why + "); " +
                                       (fileCopy.empty() ? "no copy could be kept" : "kept it as " + fileCopy));
    }
    if (file.state == State::Clean) {
        engine::Log::Warning(kTag, "restored the record from " + filePath);
        take(file, Origin::FromFile);
    } else if (store.state == State::Repaired) {
        engine::Log::Warning(kTag, "using what could be read of the damaged record");
        take(store, Origin::Repaired);
    } else if (file.state == State::Repaired) {
        engine::Log::Warning(kTag, "restored what could be read of " + filePath + " (" + file.why + ")");
        take(file, Origin::FromFile);
    } else {
        engine::Log::Warning(kTag, "no readable record was found; starting from a fresh record");
        out.origin = Origin::FreshAfterDamage;
    }
    out.saveNow = !keepFailed;
    return out;
}

// Keeps the mark true to what the next write of the file does: set before a file write that the store
// missed, gone before a file write that only follows the store. Known per process, so a save costs no stat.
void MarkFileAhead(Process& p, bool ahead) {
    if (p.fileAheadMark == (ahead ? 1 : 0)) return;
    const std::string mark = AheadMarkPath(p);
    if (ahead) {
        std::error_code ec;
        std::filesystem::create_directories(p.paths().persistent, ec);
        p.fileAheadMark = engine::WriteFileAtomic(mark, "", nullptr, engine::FileReport::Quiet) ? 1 : -1;
    } else {
        p.fileAheadMark = (unlink(mark.c_str()) == 0 || errno == ENOENT) ? 0 : -1;
    }
}

// The first failure of a run of failures, then every 100th: a save per frame on a full disk must not
// flood the log (or the memory the log keeps).
bool ShouldWarn(int failuresInARow) { return failuresInARow == 1 || failuresInARow % 100 == 0; }

std::string Times(int n) { return n == 1 ? "" : " (" + std::to_string(n) + " failed saves in a row)"; }

}  // namespace

// ---- JsonMgr ---------------------------------------------------------------------------------------

JsonMgr& JsonMgr::Instance() {
    static JsonMgr instance;  // stateless: sharing it between runtimes leaks nothing
    return instance;
}

SaveResult JsonMgr::SaveData(const GameData& data, const std::string& fileName, JsonType type) {
    Process& p = Process::Current();
    SaveResult result;
    std::string& text = p.saveBuffer;
    text.clear();
    AppendSaveText(text, data);

    // The loader refuses a text over its limits; storing one would lose the record at the next start.
    if (std::string over = SaveTextOverLimits(data, text.size()); !over.empty()) {
        engine::Log::Warning(kTag, "not saving the record: " + over + "; the last saved record is kept");
        result.refused = true;
        result.problem = std::move(over);
        ++p.failedSaves;
        p.lastSave = result;
        return result;
    }

    std::string other;
    std::string_view fileText;
    if (type == JsonType::LitJson) {
        fileText = text;
    } else if (type == JsonType::JsonUtlity) {
        other = WriteEngineJson(data);
        fileText = other;
    }

    // A store that lives in memory (nothing opened on disk) takes the set but keeps nothing past this run.
    result.store = p.prefs().SetString(kDataKey, text) && p.prefs().Keeps();
    const bool recordFile = fileName == kRecordName;
    if (recordFile) MarkFileAhead(p, !result.store);
    if (!result.store) {
        result.problem = "the preference \"data\" could not be stored";
        if (ShouldWarn(++p.prefWriteFailures))
            engine::Log::Warning(kTag, "could not store the record in the preference \"data\"" +
                                           Times(p.prefWriteFailures) +
                                           "; the game goes on and tries again at the next save");
    } else {
        p.prefWriteFailures = 0;
    }

    const std::string path = RecordFilePath(p, fileName);
    std::string error;
    result.file = engine::WriteFileAtomic(path, fileText, &error, engine::FileReport::Quiet);
    if (!result.file) {
        std::error_code ec;
        if (!std::filesystem::exists(p.paths().persistent, ec)) {
            // The folder went away under us (cleared data); make it again once and retry.
            std::filesystem::create_directories(p.paths().persistent, ec);
            result.file = engine::WriteFileAtomic(path, fileText, &error, engine::FileReport::Quiet);
        }
    }
    if (!result.file) {
        if (!result.problem.empty()) result.problem += "; ";
        result.problem += error;
        if (ShouldWarn(++p.fileWriteFailures))
            engine::Log::Warning(kTag, "could not write " + path + " (" + error + ")" + Times(p.fileWriteFailures) +
                                           (result.store ? "; the record is safe in the preference \"data\"" : ""));
    } else if (p.fileWriteFailures > 0) {
        p.fileWriteFailures = 0;
        engine::Log::Info(kTag, path + " is written again");
    }
    if (!result.ok()) ++p.failedSaves;
    p.lastSave = result;
    return result;
}

std::optional<GameData> JsonMgr::LoadData(const std::string& fileName, JsonType type) {
    Process& p = Process::Current();
    if (fileName == kRecordName) return LoadRecord(p).data;
    if (!p.prefs().Has(kDataKey)) return GameData{};
    if (type != JsonType::LitJson && type != JsonType::JsonUtlity) return std::nullopt;
    std::optional<std::string> text;
    if (!p.platform().streamingAssets.empty())
        text = engine::ReadFile(p.platform().streamingAssets + "/" + fileName + ".json", SaveJsonLimits{}.maxBytes);
    if (!text) text = engine::ReadFile(RecordFilePath(p, fileName), SaveJsonLimits{}.maxBytes);
    if (!text) return GameData{};
    SaveTextRead r = ReadSaveText(*text);
    if (r.status != SaveTextRead::Status::Clean)
        engine::Log::Warning(kTag, fileName + ".json: " + r.Summary());
    return std::move(r.data);
}

// ---- GameDataManager ---------------------------------------------------------------------------------

GameDataManager& GameDataManager::Instance() {
    Process& p = Process::Current();
    if (GameDataManager* m = p.gameDataManager()) return *m;
    return p.CreateGameDataManager();
}

GameDataManager::GameDataManager(Process& process) {
    RecordLoad load = LoadRecord(process);
    gameData = std::move(load.data);
    origin_ = load.origin;
    damagedCopy_ = std::move(load.damagedCopy);
    keptCopies_ = std::move(load.kept);
    if (load.saveNow) SaveGameData();
}

SaveResult GameDataManager::SaveGameData() {
    return JsonMgr::Instance().SaveData(gameData, kRecordName, JsonType::LitJson);
}

const SaveResult& GameDataManager::lastSave() const { return Process::Current().lastSave; }

int GameDataManager::failedSaves() const { return Process::Current().failedSaves; }

}  // namespace game
