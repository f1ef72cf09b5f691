// Inside engine/storage: the SQLite-backed Preferences. prefs_open.cpp opens and vets the connection (damage,
// read-only, memory fallback); this class only runs its prepared statements on it.
//
// Every key and value is a bound parameter of one of five statements prepared once; each set is one
// autocommit statement, i.e. one transaction. SQLite's automatic checkpoint is off (it would cost a
// synchronous 10+ ms stall on the game thread every few hundred sets): a WAL hook counts frames after each
// commit and, past kBackgroundCheckpointFrames, wakes a worker that folds the WAL through its own connection
// in PASSIVE mode, which never blocks a writer (kForcedCheckpointFrames is the exception). The writer then
// restarts the WAL from its start and journal_size_limit trims it, so the file stays bounded however long the
// game runs without a Checkpoint(). One mutex guards the main connection (the game thread and workers may
// both call in); another guards the checkpoint connection.
#pragma once

#include <condition_variable>
#include <mutex>
#include <thread>

#include "engine/storage/storage.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine::storage_detail {

enum class StoreKind { File, ReadOnlyFile, Memory };

// A WAL past this many frames (4 KiB pages; a 1 KiB set writes about one) is folded in the background.
constexpr int kBackgroundCheckpointFrames = 1000;
// Sets back to back (no frame between them) can outrun every PASSIVE fold, since the writer appends while the
// checkpointer copies. Past this size the set that crossed it runs a RESTART checkpoint itself, right after
// its statement ends (a few milliseconds, reached only when the worker cannot keep up), so the WAL starts
// over and its size has a hard bound. Not on the worker: a RESTART there would hold the write lock while
// waiting for the game thread's read to end, while the game thread waits for that lock.
constexpr int kForcedCheckpointFrames = 2000;
// Between two wake-ups of the worker while the WAL stays above kBackgroundCheckpointFrames.
constexpr int kWakeEveryFrames = 200;
// After a WAL restart, SQLite trims the file back to this size.
constexpr long long kWalSizeLimit = 4LL << 20;

class SqlitePreferences final : public Preferences {
  public:
    // Takes ownership of `db`. `path` is the file (empty for a memory store).
    SqlitePreferences(sqlite3* db, StoreKind kind, std::string path);
    ~SqlitePreferences() override;

    // Whether an existing prefs table takes our statements: SQLITE_OK, or the code with *error.
    static int CheckSchema(sqlite3* db, std::string* error);
    // Prepares the statements; false with the SQLite code and message when the schema does not fit.
    bool Prepare(int* code, std::string* error);
    // File stores only: opens the checkpoint connection and starts its worker.
    void StartCheckpointer();
    StoreKind Kind() const { return kind_; }
    bool Keeps() const override { return kind_ != StoreKind::Memory; }

    bool SetInt(std::string_view key, int64_t value) override;
    bool SetFloat(std::string_view key, double value) override;
    bool SetString(std::string_view key, std::string_view value) override;
    int64_t GetInt(std::string_view key, int64_t fallback) const override;
    double GetFloat(std::string_view key, double fallback) const override;
    std::string GetString(std::string_view key, std::string_view fallback) const override;
    std::optional<PrefValue> Get(std::string_view key) const override;
    bool Has(std::string_view key) const override;
    void Delete(std::string_view key) override;
    void DeleteAll() override;
    std::vector<std::pair<std::string, PrefValue>> All() const override;
    void Checkpoint() override;

  private:
    template <typename Bind>
    bool Upsert(std::string_view key, Bind bind);
    bool RunKeyed(sqlite3_stmt* stmt, std::string_view key, const char* what);
    void ReportFailure(const char* what, std::string_view key, int rc) const;
    void ReportSuccess() const;
    static int OnWalCommit(void* self, sqlite3* db, const char* name, int frames);
    void RestartWalIfWanted();
    void CheckpointNow();
    void WorkerLoop();

    sqlite3* db_;
    StoreKind kind_;
    std::string path_;

    mutable std::mutex mutex_;  // guards db_ and the statements
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* select_ = nullptr;
    sqlite3_stmt* delete_ = nullptr;
    sqlite3_stmt* deleteAll_ = nullptr;
    sqlite3_stmt* all_ = nullptr;
    // A save every frame on a read-only disk must not flood the log: the first failure of a run is logged,
    // then every 100th, and a success ends the run.
    mutable int failureRun_ = 0;
    // Set by the WAL hook, read by the set that ran it (both under mutex_).
    bool restartWanted_ = false;
    int lastWakeFrames_ = 0;

    std::mutex checkpointMutex_;  // guards checkpointDb_
    sqlite3* checkpointDb_ = nullptr;

    std::mutex wakeMutex_;
    std::condition_variable wake_;
    bool checkpointWanted_ = false;
    bool stopping_ = false;
    std::thread worker_;
};

}  // namespace engine::storage_detail
