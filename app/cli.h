// The command line of glowtown:
//   glowtown [--data-dir DIR] [--screen WxH] [--seed N] [--dt SECONDS] [--config FILE]
//            [--renderer auto|gpu|software] [--frame-stats FILE] [--headless --frames N | --automation]
// Parsing is a pure function of the arguments (no files touched), so it is table-tested; checks that
// need the file system (an unwritable data folder, a bad settings file) happen when the session starts.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

enum class Mode { Window, Headless, Automation };
enum class RendererOption { Auto, Gpu, Software };  // the window's renderer (--renderer)

struct Options {
    Mode mode = Mode::Window;
    std::string dataDir;                 // "" = the default data root (XDG rules)
    std::optional<int> screenWidth;      // unset: the mode's default (window 540 x 960, else 1080 x 1920)
    std::optional<int> screenHeight;
    uint64_t seed = 1;
    double dt = 1.0 / 60.0;              // seconds per frame of headless and automation runs
    std::string configFile;              // "" = <data root>/settings.json when it exists
    int64_t frames = 0;                  // headless only
    RendererOption renderer = RendererOption::Auto;  // window only
    std::string frameStatsFile;          // "" = no frame statistics (--frame-stats FILE)
};

// What main does after parsing: run, or print `text` (to stdout for help/version, stderr for errors)
// and exit with `exitCode`.
struct CliResult {
    std::optional<Options> options;      // set when the program should run
    int exitCode = 0;
    std::string text;
};

#ifndef GT_GAME_VERSION
#define GT_GAME_VERSION "0.0.0"
#endif
inline constexpr const char* kGameVersion = GT_GAME_VERSION;  // the project's version (CMakeLists.txt)
inline constexpr int kUsageExitCode = 2;
inline constexpr int kMaxScreenSide = 16384;
inline constexpr int64_t kMaxHeadlessFrames = 1'000'000'000;

CliResult ParseCommandLine(const std::vector<std::string>& args);  // args without the program name
std::string UsageText();

}  // namespace app
