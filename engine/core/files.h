// Files of the data root: the one atomic replacement every writer uses, bounded reads of regular files
// only, and the clean-up of temporaries that killed writers left behind.
//
// Every module that writes a file the game keeps (the save file, pictures, the art and sound caches) goes
// through WriteFileAtomic, so there is one temporary name pattern, ".<name>.tmp-<pid>-<n>" beside the
// target, and RemoveStaleTempFiles knows every kind. A reader of the data root opens regular files only
// (a FIFO would block start-up, a link to /dev/zero never ends) and refuses sizes beyond its format's limit
// before allocating, with a warning naming the file; the caller falls back as it would for a missing file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

enum class FileReport {
    Log,    // a failure is logged as a warning (the default)
    Quiet,  // the caller reports failures itself (rate-limited, or with its own wording)
};

// Replaces `path` with `data`: writes a temporary file beside it, then renames it over the target, so the
// final name only ever holds a complete old or new version. No fsync on this path (rename + WAL give
// durability against a process kill). False (and *error) when the write fails.
bool WriteFileAtomic(const std::string& path, std::string_view data, std::string* error = nullptr,
                     FileReport report = FileReport::Log);

// How many files and stored sets were written in this process: WriteFileAtomic counts its own, the
// preferences store reports each set. The browser front-end copies the data root to lasting storage when
// this changes, so every save of the game (record, pictures, snapshot) survives a reload.
uint64_t StorageWriteCount();
void NoteStorageWrite();

// The largest file ReadFile(path) takes without a limit of the caller's own.
constexpr size_t kDefaultReadLimit = size_t(64) << 20;

enum class ReadStatus { Ok, Missing, NotRegular, TooLarge, Failed };

struct FileRead {
    ReadStatus status = ReadStatus::Missing;
    std::string data;   // the whole file when Ok
    std::string error;  // why, naming the file, unless Ok or Missing
    bool ok() const { return status == ReadStatus::Ok; }
};

// The whole regular file at `path` (symbolic links followed) if it holds at most `maxBytes`. Never blocks
// on a FIFO or device and never allocates more than the limit. Logs nothing.
FileRead ReadRegularFile(const std::string& path, size_t maxBytes);

// The whole file, or nullopt when it is missing (quietly) or unreadable, not a regular file, or larger
// than `maxBytes` (each with a warning).
std::optional<std::string> ReadFile(const std::string& path, size_t maxBytes = kDefaultReadLimit);

// Removes temporary files that WriteFileAtomic left in `dir` when its process was killed mid-write
// (only those of processes no longer running). DataPaths::Ensure calls it for the data folders.
void RemoveStaleTempFiles(const std::string& dir);

// Whether `name` (a file name without folder) is one of WriteFileAtomic's temporaries.
bool IsTempFileName(std::string_view name);

}  // namespace engine
