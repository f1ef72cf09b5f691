// Saving and loading the record, with recovery from a damaged store (see game_data_manager.h).
#include "game/state/game_data_manager.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/storage/storage.h"
#include "game/state/process.h"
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

// Keeps a damaged text beside the record file under a name no earlier copy has; "" when it could not.
std::string KeepDamagedCopy(const Process& p, const std::string& text) {
    const engine::CivilTime t = engine::Clock::CivilFromTicks(p.runtime().clock.LocalTicks());
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "%04d%02d%02d-%02d%02d%02d", t.year, t.month, t.day, t.hour, t.minute,
                  t.second);
    std::error_code ec;
    std::filesystem::create_directories(p.paths().persistent, ec);
    const std::string base = p.paths().persistent + "/GameData.damaged-" + stamp;
    for (int n = 1; n <= 1000; ++n) {
        std::string path = base;
        if (n > 1) {
            path += '-';
            path += std::to_string(n);
        }
        path += ".json";
        if (std::filesystem::exists(path, ec)) continue;
        std::string error;
        if (engine::WriteFileAtomic(path, text, &error)) return path;
        engine::Log::Warning(kTag, "could not keep the damaged record as " + path + " (" + error + ")");
        return "";
    }
    engine::Log::Warning(
        kTag, "could not keep the damaged record: too many earlier copies in " + p.paths().persistent);
    return "";
}

struct RecordLoad {
    GameData data;
    GameDataManager::Origin origin = GameDataManager::Origin::Fresh;
    std::string damagedCopy;
    bool saveNow = false;
};

RecordLoad LoadRecord(const Process& p) {
    using Origin = GameDataManager::Origin;
    RecordLoad out;
    const std::optional<engine::PrefValue> stored = p.prefs().Get(kDataKey);
    if (!stored) return out;  // a new installation: fresh, no message

    bool isText = false;
    const std::string text = PrefText(*stored, isText);
    SaveTextRead r;
    if (isText) {
        r = ReadSaveText(text);
        if (r.status == SaveTextRead::Status::Clean) {
            out.data = std::move(r.data);
            out.origin = Origin::Stored;
            return out;
        }
    } else {
        r.problems.push_back("the preference holds a number, not a text");
    }

    // Damaged: keep the text before anything can overwrite it, then find the best record there is.
    std::string note;
    if (text.empty()) {
        note = "it was empty";
        out.saveNow = true;
    } else {
        out.damagedCopy = KeepDamagedCopy(p, text);
        out.saveNow = !out.damagedCopy.empty();
        note =
            out.damagedCopy.empty() ? "no copy could be kept" : "kept the damaged text as " + out.damagedCopy;
    }
    engine::Log::Warning(kTag, "the saved record under \"data\" is damaged (" + r.Summary() + "); " + note);

    const std::string filePath = RecordFilePath(p, kRecordName);
    const std::optional<std::string> fileText = engine::ReadFile(filePath);
    SaveTextRead f;
    if (fileText) f = ReadSaveText(*fileText);
    if (fileText && f.status != SaveTextRead::Status::Clean && !fileText->empty() && *fileText != text) {
        // The file is about to be overwritten by the recovered record; a damaged file of its own is kept too.
        const std::string fileCopy = KeepDamagedCopy(p, *fileText);
        engine::Log::Warning(kTag,
                             filePath + " is damaged as well (" + f.Summary() + "); " +
                                 (fileCopy.empty() ? "no copy could be kept" : "kept it as " + fileCopy));
        if (fileCopy.empty()) out.saveNow = false;
    }
    if (fileText && f.status == SaveTextRead::Status::Clean) {
        engine::Log::Warning(kTag, "restored the record from " + filePath);
        out.data = std::move(f.data);
        out.origin = Origin::FromFile;
    } else if (r.status == SaveTextRead::Status::Repaired) {
        engine::Log::Warning(kTag, "using what could be read of the damaged record");
        out.data = std::move(r.data);
        out.origin = Origin::Repaired;
    } else if (fileText && f.status == SaveTextRead::Status::Repaired) {
        engine::Log::Warning(kTag, "restored what could be read of " + filePath + " (" + f.Summary() + ")");
        out.data = std::move(f.data);
        out.origin = Origin::FromFile;
    } else {
        engine::Log::Warning(kTag, "no readable record was found; starting from a fresh record");
        out.origin = Origin::FreshAfterDamage;
    }
    return out;
}

}  // namespace

// ---- JsonMgr ---------------------------------------------------------------------------------------

JsonMgr& JsonMgr::Instance() {
    static JsonMgr instance;  // stateless: sharing it between runtimes leaks nothing
    return instance;
}

void JsonMgr::SaveData(const GameData& data, const std::string& fileName, JsonType type) {
    Process& p = Process::Current();
    std::string& text = p.saveBuffer;
    text.clear();
    AppendSaveText(text, data);

    std::string other;
    std::string_view fileText;
    if (type == JsonType::LitJson) {
        fileText = text;
    } else if (type == JsonType::JsonUtlity) {
        other = WriteEngineJson(data);
        fileText = other;
    }

    if (!p.prefs().SetString(kDataKey, text)) {
        if (!p.prefWriteFailing)
            engine::Log::Warning(kTag,
                                 "could not store the record in the preference \"data\"; "
                                 "the game goes on and tries again at the next save");
        p.prefWriteFailing = true;
    } else {
        p.prefWriteFailing = false;
    }

    const std::string path = RecordFilePath(p, fileName);
    std::string error;
    bool ok = engine::WriteFileAtomic(path, fileText, &error);
    if (!ok && !std::filesystem::exists(p.paths().persistent)) {
        // The folder went away under us (cleared data); make it again once and retry.
        std::error_code ec;
        std::filesystem::create_directories(p.paths().persistent, ec);
        ok = engine::WriteFileAtomic(path, fileText, &error);
    }
    if (!ok) {
        if (!p.fileWriteFailing)
            engine::Log::Warning(kTag, "could not write " + path + " (" + error +
                                           "); the record is safe in the preference \"data\"");
        p.fileWriteFailing = true;
    } else if (p.fileWriteFailing) {
        p.fileWriteFailing = false;
        engine::Log::Info(kTag, path + " is written again");
    }
}

std::optional<GameData> JsonMgr::LoadData(const std::string& fileName, JsonType type) {
    Process& p = Process::Current();
    if (!p.prefs().Has(kDataKey)) return GameData{};
    if (fileName == kRecordName) return LoadRecord(p).data;
    if (type != JsonType::LitJson && type != JsonType::JsonUtlity) return std::nullopt;
    std::optional<std::string> text;
    if (!p.platform().streamingAssets.empty())
        text = engine::ReadFile(p.platform().streamingAssets + "/" + fileName + ".json");
    if (!text) text = engine::ReadFile(RecordFilePath(p, fileName));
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
    if (load.saveNow) SaveGameData();
}

void GameDataManager::SaveGameData() {
    JsonMgr::Instance().SaveData(gameData, kRecordName, JsonType::LitJson);
}

}  // namespace game
