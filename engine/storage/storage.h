// Public face of engine/storage: the typed preferences store and the data folders (atomic file replacement
// comes from engine/core/files.h, included here).
// (Implementation and README belong to this module's owner; this header is the contract others code against.)
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/core/files.h"

namespace engine {

// A stored preference value: int, float or text, exactly as it was set.
using PrefValue = std::variant<int64_t, double, std::string>;

// Key-value preferences in SQLite (<data root>/prefs.sqlite3): WAL, synchronous=NORMAL, one transaction per
// set. A damaged or foreign file is moved aside as prefs.sqlite3.damaged-<timestamp> and a fresh store starts.
// A set that cannot be written (read-only, disk full) logs a warning and returns false; the game goes on.
class Preferences {
public:
    // Never null: if the file cannot be opened at all, the store lives in memory and says so in the log.
    static std::unique_ptr<Preferences> Open(const std::string& path);
    virtual ~Preferences() = default;

    virtual bool SetInt(std::string_view key, int64_t value) = 0;
    virtual bool SetFloat(std::string_view key, double value) = 0;
    virtual bool SetString(std::string_view key, std::string_view value) = 0;

    // Typed reads: the default when the key is missing or holds another type (as a player prefs API does).
    virtual int64_t GetInt(std::string_view key, int64_t fallback = 0) const = 0;
    virtual double GetFloat(std::string_view key, double fallback = 0) const = 0;
    virtual std::string GetString(std::string_view key, std::string_view fallback = "") const = 0;
    virtual std::optional<PrefValue> Get(std::string_view key) const = 0;

    virtual bool Has(std::string_view key) const = 0;
    virtual void Delete(std::string_view key) = 0;
    virtual void DeleteAll() = 0;
    virtual std::vector<std::pair<std::string, PrefValue>> All() const = 0;  // sorted by key

    // Folds the WAL into the database; call off the hot path (scene changes, a worker).
    virtual void Checkpoint() = 0;

    // False for a store that lives in memory (nothing opened on disk): its sets succeed but are not kept
    // past this run, so a caller that reports where its data went must not count them as saved.
    virtual bool Keeps() const { return true; }
};

// Where the game keeps its files (architecture "Data").
struct DataPaths {
    std::string root;        // --data-dir, else $XDG_DATA_HOME/glowtown, else ~/.local/share/glowtown
    std::string persistent;  // root + "/files"  (pictures are named by appending: root + "/files" + name)
    std::string cache;       // root + "/cache"
    std::string prefs;       // root + "/prefs.sqlite3"

    static DataPaths FromRoot(const std::string& root);
    // Resolves the root from an explicit directory (may be empty) and the environment.
    static DataPaths Resolve(const std::string& explicitRoot);
    // Creates root, persistent and cache; false (with *error) when the root cannot be created or written.
    bool Ensure(std::string* error) const;
};

// WriteFileAtomic, ReadFile, ReadRegularFile and RemoveStaleTempFiles live in engine/core/files.h (every
// module that writes files uses them); they stay reachable through this header.

}  // namespace engine
