// Data folders: root resolution order, derived paths, and Ensure on writable and unwritable roots.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>

#include "engine/storage/storage.h"
#include "storage_test_util.h"

namespace {

using engine::DataPaths;
using storage_test::RunInChild;
using storage_test::TempDir;

// Sets or clears environment variables for one test, restoring them after.
class EnvGuard {
  public:
    // Saves the old value as a copy before changing it, because setenv may invalidate the pointer
    // from getenv. A null value removes the variable, which is not the same as setting it to an
    // empty string.
    void Set(const char* name, const char* value) {
        const char* old = std::getenv(name);
        saved_.push_back({name, old ? std::optional<std::string>(old) : std::nullopt});
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    // Restores in reverse, so a name set twice ends at its first saved value: going from 1 to 2 to
    // 3 saves 1 and 2, then puts back 2 and finally 1.
    ~EnvGuard() {
        for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
            if (it->second)
                setenv(it->first.c_str(), it->second->c_str(), 1);
            else
                unsetenv(it->first.c_str());
        }
    }

  private:
    // nullopt marks a variable that did not exist, so it is unset again instead of being left
    // empty.
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

TEST(DataPaths, FromRootNamesEveryFolder) {
    // The trailing slash must be dropped, or the derived paths would hold a double one.
    DataPaths p = DataPaths::FromRoot("/home/a/data/");
    EXPECT_EQ(p.root, "/home/a/data");
    EXPECT_EQ(p.persistent, "/home/a/data/files");
    EXPECT_EQ(p.cache, "/home/a/data/cache");
    EXPECT_EQ(p.prefs, "/home/a/data/prefs.sqlite3");
    // Pictures are named by appending to the persistent path: they land in the root as "files<name>".
    EXPECT_EQ(p.persistent + "makeup0.png", "/home/a/data/filesmakeup0.png");
}

TEST(DataPaths, ResolveOrder) {
    struct Case {
        const char* name;
        const char* explicitRoot;
        const char* xdg;
        const char* home;
        const char* root;
    } const cases[] = {
        {"--data-dir wins", "/tmp/dd", "/x", "/h", "/tmp/dd"},
        {"XDG_DATA_HOME", "", "/x/share", "/h", "/x/share/glowtown"},
        {"empty XDG_DATA_HOME ignored", "", "", "/h", "/h/.local/share/glowtown"},
        {"relative XDG_DATA_HOME ignored", "", "rel/share", "/h", "/h/.local/share/glowtown"},
        {"no XDG_DATA_HOME", "", nullptr, "/h", "/h/.local/share/glowtown"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Lives for one case only, so the real environment is back before the next case starts.
        EnvGuard env;
        env.Set("XDG_DATA_HOME", c.xdg);
        env.Set("HOME", c.home);
        // An explicit root is used as it stands, while the environment-based ones get the glowtown
        // folder appended.
        EXPECT_EQ(DataPaths::Resolve(c.explicitRoot).root, c.root);
    }
}

TEST(DataPaths, EnsureCreatesTheFolders) {
    TempDir dir;
    // Neither a nor b exists yet, so Ensure has to create the parents too.
    DataPaths p = DataPaths::FromRoot(dir / "a/b/glowtown");
    std::string error;
    ASSERT_TRUE(p.Ensure(&error)) << error;
    for (const std::string& d : {p.root, p.persistent, p.cache})
        EXPECT_TRUE(std::filesystem::is_directory(d)) << d;
    EXPECT_TRUE(p.Ensure(&error)) << "a second run must accept existing folders";
    // Ensure makes folders only; the preferences database is not created here.
    EXPECT_EQ(storage_test::Listing(p.root), (std::vector<std::string>{"cache", "files"}));
}

TEST(DataPaths, EnsureReportsARootThatCannotBeCreated) {
    TempDir dir;
    ASSERT_TRUE(engine::WriteFileAtomic(dir / "file", "x"));
    std::string error;
    // The parent of this root is a regular file, so no folder can be made below it.
    EXPECT_FALSE(DataPaths::FromRoot(dir / "file/glowtown").Ensure(&error));
    EXPECT_NE(error.find(dir / "file/glowtown"), std::string::npos) << error;
    EXPECT_FALSE(DataPaths::FromRoot(dir / "file").Ensure(&error)) << "a file where the root should be";
    EXPECT_NE(error.find("data folder"), std::string::npos) << error;
}

TEST(DataPaths, EnsureReportsAReadOnlyRoot) {
    TempDir dir;
    // The body returns its failure as text, which the parent compares with an empty string, the
    // sign of success.
    std::string result = RunInChild(
        [&]() -> std::string {
            const std::string root = dir / "ro";
            // The root already exists but has no write bit, so finding the folder is not enough
            // for Ensure to succeed.
            if (mkdir(root.c_str(), 0555) != 0) return "mkdir failed";
            std::string error;
            if (DataPaths::FromRoot(root).Ensure(&error)) return "Ensure accepted a read-only root";
            if (error.find(root) == std::string::npos) return "error does not name the folder: " + error;
            return "";
        },
        true);
    EXPECT_EQ(result, "");
}

}  // namespace
