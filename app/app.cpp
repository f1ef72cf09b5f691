// Start-up shared by the three modes. Everything that can be wrong with the command line, the data folder
// or the settings is found here and reported in one line with exit code 2, before any mode starts.
#include "app/app.h"

#include <unistd.h>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <streambuf>

#include "app/automation/automation_session.h"
#include "app/automation/server.h"
#include "app/cli.h"
#include "app/session.h"
#include "app/settings.h"
#include "engine/core/log.h"

namespace app {
namespace {

// An output buffer over a file descriptor (the standard library has none of its own): replies are
// collected and written out at each flush, so a reply leaves in one write, never torn.
class FdOutBuf : public std::streambuf {
public:
    explicit FdOutBuf(int fd) : fd_(fd) { setp(buf_, buf_ + sizeof buf_); }
    ~FdOutBuf() override {
        Drain();
        close(fd_);
    }

protected:
    int_type overflow(int_type ch) override {
        if (!Drain()) return traits_type::eof();
        if (!traits_type::eq_int_type(ch, traits_type::eof())) {
            *pptr() = traits_type::to_char_type(ch);
            pbump(1);
        }
        return traits_type::not_eof(ch);
    }
    int sync() override { return Drain() ? 0 : -1; }

private:
    bool Drain() {
        const char* p = pbase();
        while (p < pptr()) {
            const ssize_t n = write(fd_, p, size_t(pptr() - p));
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) return false;
            p += n;
        }
        setp(buf_, buf_ + sizeof buf_);
        return true;
    }

    int fd_;
    char buf_[64 * 1024];
};

int Usage(const std::string& message) {
    std::fprintf(stderr, "glowtown: %s\n", message.c_str());
    return kUsageExitCode;
}

// The protocol owns standard output: a private copy of it carries the replies, and descriptor 1 is
// pointed at standard error, so nothing a library prints can slip between two replies.
int RunAutomation(SessionConfig config) {
    std::fflush(stdout);
    const int protocolFd = dup(STDOUT_FILENO);
    if (protocolFd < 0) return Usage("cannot duplicate standard output for the protocol");
    dup2(STDERR_FILENO, STDOUT_FILENO);
    std::ios::sync_with_stdio(false);  // stdin is read a character at a time: no stdio round trip each
    FdOutBuf outBuf(protocolFd);
    std::ostream out(&outBuf);
    AutomationSession session(std::move(config));
    return RunAutomationServer(session, std::cin, out);
}

}  // namespace

// glibc gives every thread that allocates its own pool and keeps it for good; the art rasterizers and the
// sound and picture workers come and go with each scene, so a long session would otherwise hold a pool per
// worker ever started: two pools are plenty for a main thread and a few short-lived workers. Pictures are
// large, short-lived blocks: with a fixed threshold they are mapped and unmapped straight from the system,
// where glibc's sliding threshold would soon keep every freed picture inside the heap (ten hub -> bath ->
// hub trips at 1440 x 3200: 440 MB held, against 94 MB with these settings).
static void BoundMallocPools() {
#if defined(__GLIBC__)
    mallopt(M_ARENA_MAX, 2);
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
    mallopt(M_TRIM_THRESHOLD, 256 * 1024);
#endif
}

int Main(int argc, char** argv) {
    BoundMallocPools();
    std::vector<std::string> args(argv + 1, argv + argc);
    const CliResult cli = ParseCommandLine(args);
    if (!cli.options) {
        std::fputs(cli.text.c_str(), cli.exitCode == 0 ? stdout : stderr);
        return cli.exitCode;
    }
    const Options& o = *cli.options;

    const engine::DataPaths paths = engine::DataPaths::Resolve(o.dataDir);
    std::string error;
    if (!paths.Ensure(&error)) return Usage(error);

    std::optional<Settings> settings = LoadSettings(o.configFile, paths.root, &error);
    if (!settings) return Usage(error);
    std::error_code ec;
    if (!settings->source.empty() && !std::filesystem::is_regular_file(settings->fontPath, ec))
        return Usage(settings->source + ": fontPath '" + settings->fontPath + "' is not a font file");

    SessionConfig config;
    config.paths = paths;
    config.seed = o.seed;
    config.dt = o.dt;
    config.settings = *settings;
    const bool window = o.mode == Mode::Window;
    config.screenWidth = o.screenWidth.value_or(window ? 540 : 1080);
    config.screenHeight = o.screenHeight.value_or(window ? 960 : 1920);

    switch (o.mode) {
        case Mode::Automation:
            config.settings = content::Settings::ForAutomation(*settings);
            return RunAutomation(std::move(config));
        case Mode::Headless:
            return RunHeadless(config, o.frames, o.frameStatsFile);
        case Mode::Window: {
            engine::Log::SetFile(paths.root + "/log.txt");
            config.sound = SoundOutput::Device;
            config.ads = AdsBackend::Simulator;
            config.deterministicLoads = false;
            config.clock = engine::Clock::System();
            config.eventLogFile = paths.root + "/events.jsonl";
            // The simulator tells its units apart by id, and the driver tells the interstitial from the
            // extra one the same way: units the settings leave empty get distinct local names.
            for (auto [unit, local] : {std::pair{&config.settings.units.banner, "banner"},
                                       std::pair{&config.settings.units.mrec, "mrec"},
                                       std::pair{&config.settings.units.interstitial, "inter"},
                                       std::pair{&config.settings.units.extra, "extra"},
                                       std::pair{&config.settings.units.rv, "rv"}})
                if (unit->empty()) *unit = local;
            const int w = config.screenWidth, h = config.screenHeight;
            return RunWindow(std::move(config), w, h, o.renderer, o.frameStatsFile);
        }
    }
    return 0;
}

}  // namespace app
