// Data folders: where the root is, and making sure it exists and can be written before the game relies on it.
// The root follows the XDG base-directory rules (a relative $XDG_DATA_HOME is ignored, as those rules say).
#include <fcntl.h>
#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "engine/core/log.h"
#include "engine/storage/storage.h"

namespace engine {
namespace {

std::string Env(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

std::string HomeFolder() {
    std::string home = Env("HOME");
    if (!home.empty()) return home;
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir && pw->pw_dir[0]) return pw->pw_dir;
    return "";
}

// Creates `dir` (and parents) and proves it takes a new file: permissions alone do not tell (a read-only
// mount, a full disk, root on a read-only bind all look writable to access(2)).
bool MakeWritable(const std::string& dir, std::string* error) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec || !std::filesystem::is_directory(dir, ec)) {
        *error = "cannot create the data folder '" + dir +
                 "': " + (ec ? ec.message() : std::string("a file of that name is in the way"));
        return false;
    }
    std::string probe = dir + "/.write-probe-" + std::to_string(getpid());
    int fd = open(probe.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    bool ok = fd >= 0 && write(fd, "x", 1) == 1;
    int err = errno;
    if (fd >= 0) ok = close(fd) == 0 && ok;
    unlink(probe.c_str());
    if (!ok) {
        *error = "the data folder '" + dir + "' cannot be written: " + std::strerror(err);
        return false;
    }
    return true;
}

}  // namespace

DataPaths DataPaths::FromRoot(const std::string& root) {
    std::string r = root;
    while (r.size() > 1 && r.back() == '/') r.pop_back();
    std::string base = r == "/" ? "" : r;
    return DataPaths{r, base + "/files", base + "/cache", base + "/prefs.sqlite3"};
}

DataPaths DataPaths::Resolve(const std::string& explicitRoot) {
    if (!explicitRoot.empty()) return FromRoot(explicitRoot);
    std::string xdg = Env("XDG_DATA_HOME");
    if (!xdg.empty() && xdg[0] == '/') return FromRoot(xdg + "/glowtown");
    std::string home = HomeFolder();
    if (!home.empty()) return FromRoot(home + "/.local/share/glowtown");
    Log::Warning("storage", "no home folder known; keeping game data in ./glowtown-data");
    return FromRoot("glowtown-data");
}

bool DataPaths::Ensure(std::string* error) const {
    std::string local;
    std::string* err = error ? error : &local;
    for (const std::string* dir : {&root, &persistent, &cache})
        if (!MakeWritable(*dir, err)) return false;
    for (const std::string* dir : {&root, &persistent, &cache}) RemoveStaleTempFiles(*dir);
    // The caches keep their files one folder down (cache/sounds ...): their writers' leftovers go too.
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(cache, ec))
        if (e.is_directory(ec) && !e.is_symlink(ec)) RemoveStaleTempFiles(e.path().string());
    return true;
}

}  // namespace engine
