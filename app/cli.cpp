// Command-line parsing. Every option value is checked in full ("60x" or "1e3" for an integer is refused),
// and each mistake gets one line naming the option and the value, then exit code 2.
#include "app/cli.h"

#include <charconv>
#include <cmath>

#include "engine/core/number_text.h"

namespace app {
namespace {

// Carries one mistake from wherever it is found up to the catch in ParseCommandLine, which adds
// the program name and the newline. It does not leave that function.
struct Failure {
    std::string message;
};

// True only when the digits reach the end of the text and fit 64 bits. On false, out may already
// be changed ("60x" stores 60 first), so callers must give up rather than go on with it.
bool ParseUInt(const std::string& s, uint64_t& out) {
    if (s.empty() || s[0] == '+' || s[0] == '-') return false;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}

// A leading minus is accepted here, so "-5" parses and the caller's range check has to refuse it.
bool ParseInt(const std::string& s, int64_t& out) {
    if (s.empty() || s[0] == '+') return false;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}

// Not strtod: the decimal point must not depend on the machine's locale.
bool ParseDouble(const std::string& s, double& out) {
    // The finite test matters for --dt: a NaN would pass both of its range comparisons, since each
    // is false for NaN.
    return engine::ParseDouble(s, out) && std::isfinite(out);
}

void ParseScreen(const std::string& v, Options& o) {
    const size_t x = v.find('x');
    int64_t w = 0, h = 0;
    // The npos test must come first. npos + 1 wraps to 0, so without it "1080" would be read whole
    // for both sides and pass as 1080 x 1080. The split is at the first x, so "1080x1920x2" fails
    // on its second half, "1920x2".
    if (x == std::string::npos || !ParseInt(v.substr(0, x), w) || !ParseInt(v.substr(x + 1), h))
        throw Failure{"--screen expects WIDTHxHEIGHT in pixels (e.g. 1080x1920), not '" + v + "'"};
    if (w < 1 || h < 1 || w > kMaxScreenSide || h > kMaxScreenSide)
        throw Failure{"--screen " + v + ": each side must be 1 to " + std::to_string(kMaxScreenSide) + " pixels"};
    // Written only once both sides have passed, and the limit guarantees that they fit an int.
    o.screenWidth = int(w);
    o.screenHeight = int(h);
}

}  // namespace

std::string UsageText() {
    // Kept by hand: the defaults and option names here repeat those in Options and
    // ParseCommandLine, so a change there needs one here too.
    return "usage: glowtown [--data-dir DIR] [--screen WxH] [--seed N] [--dt SECONDS] [--config FILE]\n"
           "                [--renderer auto|gpu|software] [--frame-stats FILE]\n"
           "                [--headless --frames N | --automation]\n"
           "\n"
           "Glow Town: a makeover game. Without a mode option it opens a window.\n"
           "\n"
           "  --data-dir DIR    where saves, preferences, pictures and the log live\n"
           "                    (default $XDG_DATA_HOME/glowtown, else ~/.local/share/glowtown)\n"
           "  --screen WxH      window size (default 540x960), or the screen of headless and\n"
           "                    automation runs (default 1080x1920)\n"
           "  --seed N          seed of the random source (default 1)\n"
           "  --dt SECONDS      frame time of headless and automation runs (default 1/60)\n"
           "  --config FILE     settings file (default <data dir>/settings.json when present)\n"
           "  --renderer R      the window's renderer: auto (default: the GPU, or SDL's software\n"
           "                    renderer where the only OpenGL is a CPU rasterizer), gpu, software\n"
           "  --frame-stats FILE  write one JSON line of frame statistics per second of play\n"
           "  --headless        run without a window or sound device; needs --frames\n"
           "  --frames N        frames to run headless, then exit 0\n"
           "  --automation      headless, driven by JSON-lines commands on stdin (see app/README.md)\n"
           "  --help            print this text\n"
           "  --version         print the version\n";
}

// Goes through the arguments once from left to right, and a repeated option overwrites the earlier
// value. Rules about combinations wait until the loop is over, so the order of options does not
// matter to them.
CliResult ParseCommandLine(const std::vector<std::string>& args) {
    Options o;
    bool headless = false, automation = false, framesGiven = false;
    try {
        for (size_t i = 0; i < args.size(); ++i) {
            const std::string& a = args[i];
            // Returns at once, so whatever follows is not checked, while a mistake before it is
            // still reported: "--help --bogus" prints the usage, "--bogus --help" an error.
            if (a == "--help" || a == "-h") return {std::nullopt, 0, UsageText()};
            if (a == "--version") return {std::nullopt, 0, std::string("glowtown ") + kGameVersion + "\n"};
            // Matched as a whole argument, so "--headless=1" falls through to the valued options
            // and is refused as unknown.
            if (a == "--headless") {
                headless = true;
                continue;
            }
            if (a == "--automation") {
                automation = true;
                continue;
            }
            // Options with a value: "--opt VALUE" or "--opt=VALUE".
            std::string name = a, value;
            bool inlineValue = false;
            // Splits at the first '=' only, so "--config=a=b" gives the value "a=b". An empty
            // inline value, as in "--seed=", still counts as given and does not take the next
            // argument.
            if (const size_t eq = a.find('='); a.rfind("--", 0) == 0 && eq != std::string::npos) {
                name = a.substr(0, eq);
                value = a.substr(eq + 1);
                inlineValue = true;
            }
            // A name added here also needs its own branch below, because the final else treats
            // whatever is left as --frames.
            const bool known = name == "--data-dir" || name == "--screen" || name == "--seed" || name == "--dt" ||
                               name == "--config" || name == "--frames" || name == "--renderer" ||
                               name == "--frame-stats";
            if (!known) throw Failure{"unknown option '" + a + "' (see --help)"};
            if (!inlineValue) {
                if (i + 1 >= args.size()) throw Failure{name + " needs a value (see --help)"};
                // Takes the next argument whatever it looks like: "--seed -1" is reported as a bad
                // seed, not as a missing value.
                value = args[++i];
            }
            if (name == "--data-dir") {
                // An empty name must be refused, because an empty dataDir in Options means the
                // default folder.
                if (value.empty()) throw Failure{"--data-dir needs a folder name"};
                o.dataDir = value;
            } else if (name == "--config") {
                if (value.empty()) throw Failure{"--config needs a file name"};
                o.configFile = value;
            } else if (name == "--renderer") {
                if (value == "auto") o.renderer = RendererOption::Auto;
                else if (value == "gpu") o.renderer = RendererOption::Gpu;
                else if (value == "software") o.renderer = RendererOption::Software;
                else throw Failure{"--renderer expects auto, gpu or software, not '" + value + "'"};
            } else if (name == "--frame-stats") {
                if (value.empty()) throw Failure{"--frame-stats needs a file name"};
                o.frameStatsFile = value;
            } else if (name == "--screen") {
                ParseScreen(value, o);
            } else if (name == "--seed") {
                if (!ParseUInt(value, o.seed))
                    throw Failure{"--seed expects a whole number from 0 to 18446744073709551615, not '" + value + "'"};
            } else if (name == "--dt") {
                if (!ParseDouble(value, o.dt) || o.dt <= 0 || o.dt > 1)
                    throw Failure{"--dt expects a frame time in seconds, above 0 and at most 1, not '" + value + "'"};
            } else {  // --frames
                if (!ParseInt(value, o.frames) || o.frames < 0 || o.frames > kMaxHeadlessFrames)
                    throw Failure{"--frames expects a whole number from 0 to " + std::to_string(kMaxHeadlessFrames) +
                                  ", not '" + value + "'"};
                // Kept apart from the number, because 0 is both a legal --frames value and the
                // default.
                framesGiven = true;
            }
        }
        if (headless && automation) throw Failure{"--headless and --automation cannot be combined"};
        if (headless && !framesGiven) throw Failure{"--headless needs --frames N"};
        if (framesGiven && !headless) throw Failure{"--frames only applies with --headless"};
    } catch (const Failure& f) {
        return {std::nullopt, kUsageExitCode, "glowtown: " + f.message + "\n"};
    }
    // The two flags cannot both be set by now, so the order of these tests decides nothing.
    o.mode = automation ? Mode::Automation : headless ? Mode::Headless : Mode::Window;
    return {o, 0, ""};
}

}  // namespace app
