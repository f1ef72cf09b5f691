// Moving a damaged store aside: see damaged_aside.h. The WAL goes first, so a kill between the two moves
// leaves the damaged main file in place (found and moved again at the next start) rather than an orphan WAL
// that SQLite would replay into the fresh store.
#include "engine/storage/damaged_aside.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>

namespace engine::storage_detail {
namespace {

bool Exists(const std::string& path) {
    struct stat st;
    return lstat(path.c_str(), &st) == 0 || errno != ENOENT;
}

bool IsEmptyFile(const std::string& path) {
    struct stat st;
    return lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_size == 0;
}

}  // namespace

std::string DamagedStamp() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

bool RenameNoReplace(const std::string& from, const std::string& to, int* err) {
#if defined(RENAME_NOREPLACE)
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
    if (errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP) {
        *err = errno;
        return false;
    }
#endif
    // Filesystems without RENAME_NOREPLACE: a hard link fails on an existing name just the same.
    if (link(from.c_str(), to.c_str()) != 0) {
        *err = errno;
        return false;
    }
    unlink(from.c_str());
    return true;
}

bool MoveDamagedAside(const std::string& path, const std::string& stamp, std::string* aside,
                      std::string* error) {
    const std::string wal = path + "-wal";
    // Opening the damaged file may have created an empty WAL: it holds nothing worth keeping.
    if (IsEmptyFile(wal)) unlink(wal.c_str());
    const bool hasWal = Exists(wal);
    for (int n = 1; n < 1000; ++n) {
        std::string name = path + ".damaged-" + stamp + (n == 1 ? "" : "-" + std::to_string(n));
        if (Exists(name) || Exists(name + "-wal")) continue;
        int err = 0;
        if (hasWal && !RenameNoReplace(wal, name + "-wal", &err)) {
            if (err == EEXIST) continue;  // taken since we looked: try the next name
            *error = "cannot move " + wal + ": " + std::strerror(err);
            return false;
        }
        unlink((path + "-shm").c_str());
        if (!RenameNoReplace(path, name, &err)) {
            if (err == EEXIST) continue;
            *error = "cannot move " + path + ": " + std::strerror(err);
            return false;
        }
        *aside = name;
        return true;
    }
    *error = "no free name for the damaged copy of " + path;
    return false;
}

}  // namespace engine::storage_detail
