// Atomic file replacement, bounded whole-file reads, and the clean-up of killed writers' temporaries.
//
// WriteFileAtomic writes "<dir>/.<name>.tmp-<pid>-<n>" (created exclusively, so two writers never share one)
// and then swaps it with the target in one rename(2) step: the final name holds the complete old file until
// the instant it holds the complete new one. No fsync: a killed process loses nothing the kernel already has,
// and an fsync would cost milliseconds on every save.
//
// Why RENAME_EXCHANGE and not a plain rename over the target: ext4 (auto_da_alloc) starts writeback of the
// new file's data on every rename that replaces an existing file, which made a 1 KiB replacement cost ~225 us
// instead of ~25 us here. Exchanging is just as atomic; the old version then sits under the temporary name
// and is unlinked. The price is ext4's extra protection against power loss for this write (the target may
// read back empty after a power cut within the next few seconds) — the game keeps its save in the
// preferences store first and the file is a second copy, so the hot path takes the fast form.
#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "engine/core/files.h"
#include "engine/core/log.h"

namespace engine {
namespace {

std::atomic<uint64_t> tempCounter{0};

constexpr const char* kTempMarker = ".tmp-";

bool Fail(const std::string& text, std::string* error, FileReport report) {
    if (report == FileReport::Log) Log::Warning("storage", text);
    if (error) *error = text;
    return false;
}

std::string Reason(int err) { return std::strerror(err); }

bool WriteAll(int fd, std::string_view data) {
    const char* p = data.data();
    size_t left = data.size();
    while (left > 0) {
        ssize_t n = write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (n == 0) {
            errno = ENOSPC;
            return false;
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    return true;
}

// "<dir>/.<name>.tmp-<pid>-<n>" → pid, or 0 when `entry` is not one of our temporary names.
pid_t TempOwner(const char* entry) {
    if (!entry[0]) return 0;
    if (entry[0] != '.') return 0;
    const char* marker = std::strstr(entry + 1, kTempMarker);
    if (!marker) return 0;
    // The marker we want is the last one (the target name may itself contain ".tmp-").
    for (const char* next; (next = std::strstr(marker + 1, kTempMarker));) marker = next;
    const char* digits = marker + std::strlen(kTempMarker);
    char* end = nullptr;
    long pid = std::strtol(digits, &end, 10);
    if (end == digits || *end != '-' || pid <= 0) return 0;
    const char* counter = end + 1;
    if (*counter == '\0') return 0;
    for (const char* c = counter; *c; ++c)
        if (*c < '0' || *c > '9') return 0;
    return static_cast<pid_t>(pid);
}

}  // namespace

namespace {
std::atomic<uint64_t> g_storageWrites{0};
}  // namespace

uint64_t StorageWriteCount() { return g_storageWrites.load(std::memory_order_relaxed); }
void NoteStorageWrite() { g_storageWrites.fetch_add(1, std::memory_order_relaxed); }

bool WriteFileAtomic(const std::string& path, std::string_view data, std::string* error, FileReport report) {
    size_t slash = path.rfind('/');
    std::string dir = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    if (name.empty()) return Fail("cannot write '" + path + "': no file name", error, report);
    std::string prefix = (dir == "/" ? "" : dir) + "/." + name + kTempMarker + std::to_string(getpid()) + "-";

    std::string temp;
    int fd = -1;
    for (int tries = 0; tries < 16 && fd < 0; ++tries) {
        temp = prefix + std::to_string(tempCounter.fetch_add(1, std::memory_order_relaxed));
        fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0)
        return Fail("cannot write '" + path + "': cannot create a temporary file: " + Reason(errno), error, report);
    if (!WriteAll(fd, data)) {
        int err = errno;
        close(fd);
        unlink(temp.c_str());
        return Fail("cannot write '" + path + "': " + Reason(err), error, report);
    }
    if (close(fd) != 0) {
        int err = errno;
        unlink(temp.c_str());
        return Fail("cannot write '" + path + "': " + Reason(err), error, report);
    }

#if defined(RENAME_EXCHANGE)
    if (renameat2(AT_FDCWD, temp.c_str(), AT_FDCWD, path.c_str(), RENAME_EXCHANGE) == 0) {
        if (unlink(temp.c_str()) == 0 || errno != EISDIR) {
            NoteStorageWrite();
            return true;
        }
        // The target was a directory: swap it back and refuse, as a plain rename would.
        renameat2(AT_FDCWD, temp.c_str(), AT_FDCWD, path.c_str(), RENAME_EXCHANGE);
        unlink(temp.c_str());
        return Fail("cannot write '" + path + "': " + Reason(EISDIR), error, report);
    }
#endif
    // No target yet (ENOENT), or a filesystem without exchange: a plain rename is the same promise.
    if (rename(temp.c_str(), path.c_str()) != 0) {
        int err = errno;
        unlink(temp.c_str());
        return Fail("cannot write '" + path + "': " + Reason(err), error, report);
    }
    NoteStorageWrite();
    return true;
}

FileRead ReadRegularFile(const std::string& path, size_t maxBytes) {
    FileRead r;
    auto fail = [&](ReadStatus status, const std::string& why) {
        r.status = status;
        r.error = "cannot read '" + path + "': " + why;
        r.data.clear();
        return r;
    };
    // O_NONBLOCK: opening a FIFO for reading would otherwise wait for a writer that never comes.
    int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        if (errno == ENOENT) return r;  // Missing
        return fail(ReadStatus::Failed, Reason(errno));
    }
    struct stat st;
    if (fstat(fd, &st) != 0) {
        int err = errno;
        close(fd);
        return fail(ReadStatus::Failed, Reason(err));
    }
    if (!S_ISREG(st.st_mode)) {
        close(fd);
        return fail(ReadStatus::NotRegular, S_ISDIR(st.st_mode) ? "it is a folder" : "it is not a regular file");
    }
    if (st.st_size < 0 || uint64_t(st.st_size) > maxBytes) {
        close(fd);
        return fail(ReadStatus::TooLarge, std::to_string(st.st_size) + " bytes, over the limit of " +
                                              std::to_string(maxBytes));
    }
    r.data.reserve(size_t(st.st_size));
    char buffer[64 * 1024];
    for (;;) {
        ssize_t n = read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            int err = errno;
            close(fd);
            return fail(ReadStatus::Failed, Reason(err));
        }
        if (n == 0) break;
        // The file may grow while it is read: the limit holds for what is read, not only for the size seen.
        if (r.data.size() + size_t(n) > maxBytes) {
            close(fd);
            return fail(ReadStatus::TooLarge, "it grew past the limit of " + std::to_string(maxBytes) + " bytes");
        }
        r.data.append(buffer, size_t(n));
    }
    close(fd);
    r.status = ReadStatus::Ok;
    return r;
}

std::optional<std::string> ReadFile(const std::string& path, size_t maxBytes) {
    FileRead r = ReadRegularFile(path, maxBytes);
    if (r.ok()) return std::move(r.data);
    if (r.status != ReadStatus::Missing) Log::Warning("storage", r.error);
    return std::nullopt;
}

bool IsTempFileName(std::string_view name) { return TempOwner(std::string(name).c_str()) != 0; }

void RemoveStaleTempFiles(const std::string& dir) {
    DIR* d = opendir(dir.c_str());
    if (!d) return;
    int removed = 0;
    while (dirent* e = readdir(d)) {
        pid_t owner = TempOwner(e->d_name);
        if (owner == 0 || owner == getpid()) continue;
        if (kill(owner, 0) == 0 || errno != ESRCH) continue;  // its writer may still be running
        if (unlinkat(dirfd(d), e->d_name, 0) == 0) ++removed;
    }
    closedir(d);
    if (removed > 0)
        Log::Info("storage",
                  "removed " + std::to_string(removed) + " unfinished temporary file(s) in " + dir);
}

}  // namespace engine
