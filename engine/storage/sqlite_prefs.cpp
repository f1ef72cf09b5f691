// The SQLite-backed Preferences: see sqlite_prefs.h for the design (prepared statements, one transaction per
// set, checkpoints on a worker).
#include "engine/storage/sqlite_prefs.h"

#include <sqlite3.h>

#include <cassert>
#include <cmath>
#include <limits>

#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/core/threads.h"

namespace engine::storage_detail {
namespace {

// Leaves a statement ready for its next use, and drops the bound key, which points into the caller's memory.
struct StatementScope {
    sqlite3_stmt* stmt;
    ~StatementScope() {
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
    }
};

int BindKey(sqlite3_stmt* stmt, std::string_view key) {
    // Keys are bound with their length, so any bytes (even NUL) are a key and none of them is ever SQL.
    return sqlite3_bind_text64(stmt, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
}

PrefValue ColumnValue(sqlite3_stmt* stmt, int column) {
    switch (sqlite3_column_type(stmt, column)) {
        case SQLITE_INTEGER:
            return static_cast<int64_t>(sqlite3_column_int64(stmt, column));
        case SQLITE_FLOAT:
            return sqlite3_column_double(stmt, column);
        case SQLITE_NULL:
            // SQLite stores a bound NaN as NULL; nothing else writes NULL into the table.
            return std::numeric_limits<double>::quiet_NaN();
        default: {
            const auto* bytes = static_cast<const char*>(sqlite3_column_blob(stmt, column));
            return std::string(bytes ? bytes : "", static_cast<size_t>(sqlite3_column_bytes(stmt, column)));
        }
    }
}

std::string ShortKey(std::string_view key) {
    return key.size() <= 80 ? std::string(key) : std::string(key.substr(0, 77)) + "...";
}

const char* const kUpsertSql =
    "INSERT INTO prefs(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = excluded.value";
const char* const kSelectSql = "SELECT value FROM prefs WHERE key = ?1";
const char* const kDeleteSql = "DELETE FROM prefs WHERE key = ?1";
const char* const kDeleteAllSql = "DELETE FROM prefs";
const char* const kAllSql = "SELECT key, value FROM prefs ORDER BY key";

}  // namespace

SqlitePreferences::SqlitePreferences(sqlite3* db, StoreKind kind, std::string path)
    : db_(db), kind_(kind), path_(std::move(path)) {
    assert(db_ && "SqlitePreferences needs an open connection");
}

SqlitePreferences::~SqlitePreferences() {
    if (worker_.joinable()) {
        {
            std::lock_guard lock(wakeMutex_);
            stopping_ = true;
        }
        wake_.notify_all();
        worker_.join();
    }
    if (checkpointDb_) sqlite3_close_v2(checkpointDb_);
    for (sqlite3_stmt* stmt : {upsert_, select_, delete_, deleteAll_, all_}) sqlite3_finalize(stmt);
    // The last connection to close folds the WAL into the database and removes it.
    sqlite3_close_v2(db_);
}

int SqlitePreferences::CheckSchema(sqlite3* db, std::string* error) {
    for (const char* sql : {kUpsertSql, kSelectSql, kDeleteSql, kDeleteAllSql, kAllSql}) {
        sqlite3_stmt* stmt = nullptr;
        int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
        sqlite3_finalize(stmt);
        if (rc != SQLITE_OK) {
            *error = sqlite3_errmsg(db);
            return rc;
        }
    }
    return SQLITE_OK;
}

bool SqlitePreferences::Prepare(int* code, std::string* error) {
    std::lock_guard lock(mutex_);
    struct {
        sqlite3_stmt** stmt;
        const char* sql;
    } const statements[] = {{&upsert_, kUpsertSql},
                            {&select_, kSelectSql},
                            {&delete_, kDeleteSql},
                            {&deleteAll_, kDeleteAllSql},
                            {&all_, kAllSql}};
    for (const auto& s : statements) {
        int rc = sqlite3_prepare_v3(db_, s.sql, -1, SQLITE_PREPARE_PERSISTENT, s.stmt, nullptr);
        if (rc != SQLITE_OK) {
            *code = rc;
            *error = sqlite3_errmsg(db_);
            return false;
        }
    }
    return true;
}

void SqlitePreferences::StartCheckpointer() {
    assert(kind_ == StoreKind::File && "only a writable file store has a WAL to fold");
    sqlite3_wal_autocheckpoint(db_, 0);
    sqlite3_wal_hook(db_, &SqlitePreferences::OnWalCommit, this);
    // Without worker threads the WAL is folded on the main connection: at the forced size, and when the
    // game asks for a checkpoint (scene changes).
    if constexpr (!kWorkerThreads) return;
    sqlite3* ck = nullptr;
    int rc = sqlite3_open_v2(path_.c_str(), &ck, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    // A checkpoint only runs on a connection that has seen the WAL, and it sees it on its first read.
    if (rc == SQLITE_OK)
        rc = sqlite3_exec(ck, "SELECT count(*) FROM sqlite_schema", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) {
        sqlite3_busy_timeout(ck, 200);
        checkpointDb_ = ck;
    } else {
        Log::Warning("storage", std::string("no separate checkpoint connection (") +
                                    (ck ? sqlite3_errmsg(ck) : sqlite3_errstr(rc)) +
                                    "); the WAL is folded on the main connection");
        sqlite3_close_v2(ck);
    }
    worker_ = std::thread([this] { WorkerLoop(); });
}

// ---- sets ----

template <typename Bind>
bool SqlitePreferences::Upsert(std::string_view key, Bind bind) {
    std::lock_guard lock(mutex_);
    StatementScope scope{upsert_};
    int rc = BindKey(upsert_, key);
    if (rc == SQLITE_OK) rc = bind(upsert_);
    if (rc == SQLITE_OK) rc = sqlite3_step(upsert_);
    sqlite3_reset(upsert_);
    if (rc != SQLITE_DONE) {
        ReportFailure("save", key, rc);
        return false;
    }
    ReportSuccess();
    RestartWalIfWanted();
    return true;
}

bool SqlitePreferences::SetInt(std::string_view key, int64_t value) {
    return Upsert(key, [value](sqlite3_stmt* s) { return sqlite3_bind_int64(s, 2, value); });
}

bool SqlitePreferences::SetFloat(std::string_view key, double value) {
    return Upsert(key, [value](sqlite3_stmt* s) { return sqlite3_bind_double(s, 2, value); });
}

bool SqlitePreferences::SetString(std::string_view key, std::string_view value) {
    return Upsert(key, [value](sqlite3_stmt* s) {
        return sqlite3_bind_text64(s, 2, value.data(), value.size(), SQLITE_STATIC, SQLITE_UTF8);
    });
}

// ---- reads ----

std::optional<PrefValue> SqlitePreferences::Get(std::string_view key) const {
    std::lock_guard lock(mutex_);
    StatementScope scope{select_};
    int rc = BindKey(select_, key);
    if (rc == SQLITE_OK) rc = sqlite3_step(select_);
    if (rc == SQLITE_ROW) return ColumnValue(select_, 0);
    if (rc != SQLITE_DONE) ReportFailure("read", key, rc);
    return std::nullopt;
}

int64_t SqlitePreferences::GetInt(std::string_view key, int64_t fallback) const {
    std::optional<PrefValue> v = Get(key);
    const int64_t* i = v ? std::get_if<int64_t>(&*v) : nullptr;
    return i ? *i : fallback;
}

double SqlitePreferences::GetFloat(std::string_view key, double fallback) const {
    std::optional<PrefValue> v = Get(key);
    const double* d = v ? std::get_if<double>(&*v) : nullptr;
    return d ? *d : fallback;
}

std::string SqlitePreferences::GetString(std::string_view key, std::string_view fallback) const {
    std::optional<PrefValue> v = Get(key);
    std::string* s = v ? std::get_if<std::string>(&*v) : nullptr;
    return s ? std::move(*s) : std::string(fallback);
}

bool SqlitePreferences::Has(std::string_view key) const { return Get(key).has_value(); }

std::vector<std::pair<std::string, PrefValue>> SqlitePreferences::All() const {
    std::lock_guard lock(mutex_);
    StatementScope scope{all_};
    std::vector<std::pair<std::string, PrefValue>> out;
    int rc;
    while ((rc = sqlite3_step(all_)) == SQLITE_ROW) {
        const auto* key = static_cast<const char*>(sqlite3_column_blob(all_, 0));
        out.emplace_back(std::string(key ? key : "", static_cast<size_t>(sqlite3_column_bytes(all_, 0))),
                         ColumnValue(all_, 1));
    }
    if (rc != SQLITE_DONE) ReportFailure("list", "", rc);
    return out;
}

// ---- deletes ----

bool SqlitePreferences::RunKeyed(sqlite3_stmt* stmt, std::string_view key, const char* what) {
    std::lock_guard lock(mutex_);
    StatementScope scope{stmt};
    int rc = stmt == delete_ ? BindKey(stmt, key) : SQLITE_OK;
    if (rc == SQLITE_OK) rc = sqlite3_step(stmt);
    if (rc != SQLITE_DONE) {
        ReportFailure(what, key, rc);
        return false;
    }
    ReportSuccess();
    return true;
}

void SqlitePreferences::Delete(std::string_view key) { RunKeyed(delete_, key, "delete"); }

void SqlitePreferences::DeleteAll() { RunKeyed(deleteAll_, "", "delete all"); }

// ---- failures (called with mutex_ held) ----

void SqlitePreferences::ReportFailure(const char* what, std::string_view key, int rc) const {
    if (failureRun_++ % 100 != 0) return;
    std::string text = std::string("could not ") + what;
    if (!key.empty()) text += " preference '" + ShortKey(key) + "'";
    text += std::string(": ") + sqlite3_errmsg(db_) + " (SQLite code " + std::to_string(rc) + ")";
    if (kind_ == StoreKind::ReadOnlyFile) text += "; the store is read-only";
    if (failureRun_ > 1) text += "; " + std::to_string(failureRun_ - 1) + " similar failures not logged";
    Log::Warning("storage", text);
}

void SqlitePreferences::ReportSuccess() const {
    failureRun_ = 0;
    NoteStorageWrite();
}

// ---- checkpoints ----

// Runs inside the commit, with mutex_ held; must stay cheap.
int SqlitePreferences::OnWalCommit(void* self, sqlite3*, const char*, int frames) {
    auto* prefs = static_cast<SqlitePreferences*>(self);
    if (frames >= kForcedCheckpointFrames) prefs->restartWanted_ = true;
    // Wake the worker once per stretch of frames, not after every commit: each fold ends in an fsync.
    if (frames >= kBackgroundCheckpointFrames &&
        (frames < prefs->lastWakeFrames_ || frames >= prefs->lastWakeFrames_ + kWakeEveryFrames)) {
        prefs->lastWakeFrames_ = frames;
        {
            std::lock_guard lock(prefs->wakeMutex_);
            prefs->checkpointWanted_ = true;
        }
        prefs->wake_.notify_one();
    }
    return SQLITE_OK;
}

// Called with mutex_ held, after a set's statement is reset (a checkpoint cannot restart the WAL from inside
// the commit). Taking checkpointMutex_ waits out a PASSIVE fold of the worker, whose lock would make ours
// fail at once.
void SqlitePreferences::RestartWalIfWanted() {
    if (!restartWanted_) return;
    restartWanted_ = false;
    std::lock_guard lock(checkpointMutex_);
    int rc = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_RESTART, nullptr, nullptr);
    if (rc != SQLITE_OK && rc != SQLITE_BUSY)
        Log::Warning("storage", std::string("checkpoint failed: ") + sqlite3_errmsg(db_));
}

void SqlitePreferences::Checkpoint() {
    if (kind_ != StoreKind::File) return;  // a memory or read-only store has no WAL of its own to fold
    CheckpointNow();
}

void SqlitePreferences::CheckpointNow() {
    // PASSIVE: copies what it can without waiting for, or blocking, the game thread's sets.
    auto run = [](sqlite3* db) {
        int rc = sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
        if (rc != SQLITE_OK && rc != SQLITE_BUSY)
            Log::Warning("storage", std::string("checkpoint failed: ") + sqlite3_errmsg(db));
    };
    if (checkpointDb_) {
        std::lock_guard lock(checkpointMutex_);
        run(checkpointDb_);
    } else {
        std::lock_guard lock(mutex_);
        run(db_);
    }
}

void SqlitePreferences::WorkerLoop() {
    std::unique_lock lock(wakeMutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || checkpointWanted_; });
        if (stopping_) return;
        checkpointWanted_ = false;
        lock.unlock();
        CheckpointNow();
        lock.lock();
    }
}

}  // namespace engine::storage_detail
