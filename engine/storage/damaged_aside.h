// Inside engine/storage: moving a damaged preferences file out of the way without ever losing it.
// The file (and its -wal companion, which belongs to it) goes to "<path>.damaged-<stamp>", with "-2", "-3"
// ... appended when that name is taken; an existing file is never replaced, so earlier evidence survives.
#pragma once

#include <string>

namespace engine::storage_detail {

// Local time as YYYYMMDD-HHMMSS: sorts by age and reads at a glance in a folder listing.
std::string DamagedStamp();

// Moves `path` (and a non-empty "<path>-wal") aside; the stale "<path>-shm" index is removed, as it only
// describes the moved WAL. True with the new name in *aside; false with *error if the move was impossible.
bool MoveDamagedAside(const std::string& path, const std::string& stamp, std::string* aside,
                      std::string* error);

// rename() that fails with EEXIST instead of replacing the target.
bool RenameNoReplace(const std::string& from, const std::string& to, int* err);

}  // namespace engine::storage_detail
