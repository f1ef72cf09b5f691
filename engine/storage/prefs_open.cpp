// Preferences::Open: turns whatever lies at the store's path into a working store.
//   1. Open read-write, switch to WAL, run quick_check, create the table, prepare the statements.
//   2. Not SQLite, damaged, or a foreign table: move the file aside (never delete it) and start again fresh.
//   3. Cannot write there (read-only folder or file): open read-only, so stored values still read back and
//      sets fail with a warning. A WAL store in a read-only folder cannot even be read the normal way (SQLite
//      must create its -shm index beside it), so the last resort reads the main file alone ("immutable").
//   4. Nothing opens at all: a memory store, with a warning that nothing will be kept.
#include <sqlite3.h>
#include <sys/stat.h>

#include <string>

#include "engine/core/log.h"
#include "engine/core/threads.h"
#include "engine/storage/damaged_aside.h"
#include "engine/storage/sqlite_prefs.h"
#include "engine/storage/storage.h"

namespace engine {
namespace {

using storage_detail::SqlitePreferences;
using storage_detail::StoreKind;

enum class Outcome { Opened, Damaged, Unavailable };

struct Attempt {
    Outcome outcome = Outcome::Unavailable;
    std::unique_ptr<SqlitePreferences> store;
    std::string why;
};

bool IsDamage(int rc) {
    int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// Runs one statement and hands back the first column of its first row (PRAGMAs answer that way).
int Query(sqlite3* db, const char* sql, std::string* firstValue) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    if (rc != SQLITE_OK) return rc;
    rc = sqlite3_step(stmt);
    if (rc == SQLITE_ROW && firstValue) {
        const unsigned char* text = sqlite3_column_text(stmt, 0);
        *firstValue = text ? reinterpret_cast<const char*>(text) : "";
    }
    if (rc == SQLITE_ROW || rc == SQLITE_DONE) rc = SQLITE_OK;
    sqlite3_finalize(stmt);
    return rc;
}

Attempt Fail(sqlite3* db, int rc, const std::string& step) {
    Attempt a;
    a.outcome = IsDamage(rc) ? Outcome::Damaged : Outcome::Unavailable;
    a.why = step + ": " + (db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
    sqlite3_close_v2(db);
    return a;
}

enum class Access { ReadWrite, ReadOnly, Immutable };

// A file: URI for `path`; only the characters URIs give a meaning need escaping.
std::string FileUri(const std::string& path, const char* query) {
    std::string uri = "file:";
    for (char c : path) {
        if (c == '%' || c == '?' || c == '#') {
            static const char hex[] = "0123456789ABCDEF";
            uri += '%';
            uri += hex[(static_cast<unsigned char>(c) >> 4) & 15];
            uri += hex[static_cast<unsigned char>(c) & 15];
        } else {
            uri += c;
        }
    }
    return uri + query;
}

Attempt OpenFile(const std::string& path, Access access) {
    const bool readOnly = access != Access::ReadWrite;
    int flags = SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_URI |
                (readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    std::string uri = FileUri(path, access == Access::Immutable ? "?immutable=1" : "");
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(uri.c_str(), &db, flags, nullptr);
    if (rc != SQLITE_OK) return Fail(db, rc, "open");
    sqlite3_extended_result_codes(db, 1);
    // Until the file has proved sound, closing must not fold a WAL into it: a damaged file is kept as found.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_busy_timeout(db, 100);  // another instance on the same data folder: wait briefly, then fail

    // Look before touching: a foreign or damaged file must go aside exactly as it was found, so nothing is
    // written (not even the switch to WAL) until it has passed.
    std::string check;
    if ((rc = Query(db, "PRAGMA quick_check", &check)) != SQLITE_OK) return Fail(db, rc, "check");
    if (check != "ok") {
        Attempt a = Fail(db, SQLITE_CORRUPT, "check");
        a.why = "check: " + check;
        return a;
    }
    std::string tables, ours;
    if ((rc = Query(db, "SELECT count(*) FROM sqlite_schema", &tables)) != SQLITE_OK)
        return Fail(db, rc, "schema");
    if ((rc = Query(db, "SELECT count(*) FROM sqlite_schema WHERE type = 'table' AND name = 'prefs'",
                    &ours)) != SQLITE_OK)
        return Fail(db, rc, "schema");
    if (ours == "0" && tables != "0") {
        Attempt a = Fail(db, SQLITE_CORRUPT, "schema");
        a.why = "schema: another program's database (no prefs table)";
        return a;
    }
    std::string error;
    if (ours != "0" && (rc = SqlitePreferences::CheckSchema(db, &error)) != SQLITE_OK) {
        Attempt a = Fail(db, (rc & 0xff) == SQLITE_ERROR ? SQLITE_CORRUPT : rc, "schema");
        a.why = "schema: " + error;
        return a;
    }

    bool writable = !readOnly && !sqlite3_db_readonly(db, "main");
    std::string mode;
    if (writable) {
        // The browser's file system shares no memory between connections: the store's one connection keeps
        // the WAL index in its own (exclusive locking), and no second connection is ever opened there.
        if constexpr (!kWorkerThreads) Query(db, "PRAGMA locking_mode=EXCLUSIVE", nullptr);
        // Fails with SQLITE_READONLY in a read-only folder (no room for -wal and -shm): Open tries read-only.
        if ((rc = Query(db, "PRAGMA journal_mode=WAL", &mode)) != SQLITE_OK) return Fail(db, rc, "WAL mode");
        if (mode != "wal")
            Log::Warning("storage", path + ": WAL is not available here (journal mode " + mode +
                                        "); sets still commit one by one");
        Query(db, "PRAGMA synchronous=NORMAL", nullptr);
        Query(db, ("PRAGMA journal_size_limit=" + std::to_string(storage_detail::kWalSizeLimit)).c_str(),
              nullptr);
        rc = Query(db, "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID",
                   nullptr);
        // A read-only file ends up here too when SQLite had to fall back to read-only itself.
        if ((rc & 0xff) == SQLITE_READONLY)
            writable = false;
        else if (rc != SQLITE_OK)
            return Fail(db, rc, "create table");
    } else if (ours == "0") {
        return Fail(db, SQLITE_CANTOPEN, "read-only store without a prefs table");
    }

    Attempt a;
    a.store =
        std::make_unique<SqlitePreferences>(db, writable ? StoreKind::File : StoreKind::ReadOnlyFile, path);
    if (!a.store->Prepare(&rc, &error)) {
        a.store.reset();  // closes db
        // A table of another shape (or none, read-only) means the file is someone else's: keep it, aside.
        a.outcome = (IsDamage(rc) || (rc & 0xff) == SQLITE_ERROR) ? Outcome::Damaged : Outcome::Unavailable;
        a.why = "prepare: " + error;
        return a;
    }
    if (writable) {
        sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
        if (mode == "wal") a.store->StartCheckpointer();
    }
    a.outcome = Outcome::Opened;
    return a;
}

std::unique_ptr<Preferences> OpenMemory() {
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    bool ok = rc == SQLITE_OK &&
              Query(db, "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID", nullptr) ==
                  SQLITE_OK;
    auto store = std::make_unique<SqlitePreferences>(db, StoreKind::Memory, "");
    std::string error;
    ok = ok && store->Prepare(&rc, &error);
    // Only a failed allocation gets here; the game cannot run without its store.
    if (!ok) Log::Warning("storage", "even the memory store failed: " + error);
    return store;
}

// A FIFO, socket or device where the store or its -wal/-shm companions belong would block SQLite's first
// read for good (a FIFO) or feed it endless bytes (/dev/zero): such a thing is not a store.
std::string NotAFile(const std::string& path) {
    for (const std::string& p : {path, path + "-wal", path + "-shm"}) {
        struct stat st;
        if (stat(p.c_str(), &st) != 0) continue;
        if (S_ISREG(st.st_mode) || (p == path && S_ISDIR(st.st_mode))) continue;
        return p + " is not a regular file";
    }
    return "";
}

}  // namespace

std::unique_ptr<Preferences> Preferences::Open(const std::string& path) {
    std::string why;
    for (int round = 0; round < 2; ++round) {
        Attempt a;
        if (std::string notFile = NotAFile(path); !notFile.empty()) {
            a.outcome = Outcome::Damaged;
            a.why = notFile;
        } else {
            a = OpenFile(path, Access::ReadWrite);
        }
        if (a.outcome == Outcome::Opened) {
            if (a.store->Kind() == StoreKind::ReadOnlyFile)
                Log::Warning("storage", path + " is read-only: preferences read back, but no set is saved");
            return std::move(a.store);
        }
        why = a.why;
        if (a.outcome == Outcome::Damaged) {
            std::string aside, error;
            if (round == 1) break;  // a fresh file damaged at once: the folder itself is suspect
            if (!storage_detail::MoveDamagedAside(path, storage_detail::DamagedStamp(), &aside, &error)) {
                why += "; " + error;
                break;
            }
            Log::Warning("storage", path + " is damaged or not a preferences store (" + a.why +
                                        "); moved aside as " + aside + ", starting with empty preferences");
            continue;
        }
        for (Access access : {Access::ReadOnly, Access::Immutable}) {
            Attempt ro = OpenFile(path, access);
            if (ro.outcome == Outcome::Opened) {
                Log::Warning("storage", "cannot write " + path + " (" + a.why +
                                            "): opened read-only, preferences read back but no set is saved");
                return std::move(ro.store);
            }
        }
        break;
    }
    Log::Warning("storage", "cannot open " + path + " (" + why +
                                "): preferences live in memory for this run and will not be kept");
    return OpenMemory();
}

}  // namespace engine
