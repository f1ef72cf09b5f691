// The command line: a table of argument lists and what each must give (options, or text and exit code).
#include <gtest/gtest.h>

#include "app/cli.h"

using app::Mode;
using app::ParseCommandLine;

namespace {

// One rejected argument list, used by the table of bad arguments below.
struct BadCase {
    std::vector<std::string> args;
    const char* mentions;  // the one-line error names the problem
};

}  // namespace

TEST(Cli, DefaultsAreWindowModeAndTheDocumentedValues) {
    const auto r = ParseCommandLine({});
    ASSERT_TRUE(r.options);
    EXPECT_EQ(r.options->mode, Mode::Window);
    EXPECT_EQ(r.options->seed, 1u);
    EXPECT_DOUBLE_EQ(r.options->dt, 1.0 / 60.0);
    // With no --screen the width holds no value at all, which differs from holding 0.
    EXPECT_FALSE(r.options->screenWidth);
    EXPECT_TRUE(r.options->dataDir.empty());
}

TEST(Cli, GoodArgumentListsParse) {
    struct Case {
        std::vector<std::string> args;
        Mode mode;
        // Zero means that the row gives no --screen, and the size is then not checked.
        int w, h;
        uint64_t seed;
        double dt;
        int64_t frames;
    };
    // The rows cover both ways to give a value ("--seed 0" and "--dt=1"), options in either order,
    // and the limits that must still pass: a 1x1 screen, a dt of 1, zero frames, and
    // 18446744073709551615, the largest 64-bit seed.
    const Case cases[] = {
        {{"--automation"}, Mode::Automation, 0, 0, 1, 1.0 / 60, 0},
        {{"--headless", "--frames", "120"}, Mode::Headless, 0, 0, 1, 1.0 / 60, 120},
        {{"--frames=0", "--headless"}, Mode::Headless, 0, 0, 1, 1.0 / 60, 0},
        {{"--screen", "720x1280", "--automation"}, Mode::Automation, 720, 1280, 1, 1.0 / 60, 0},
        {{"--screen=1x1"}, Mode::Window, 1, 1, 1, 1.0 / 60, 0},
        {{"--seed", "18446744073709551615"}, Mode::Window, 0, 0, 18446744073709551615ull, 1.0 / 60, 0},
        {{"--seed", "0", "--dt", "0.02"}, Mode::Window, 0, 0, 0, 0.02, 0},
        {{"--dt=1"}, Mode::Window, 0, 0, 1, 1.0, 0},
    };
    for (const Case& c : cases) {
        const auto r = ParseCommandLine(c.args);
        // Fatal, because the lines below read through options, which is empty after a failed
        // parse.
        ASSERT_TRUE(r.options) << testing::PrintToString(c.args) << ": " << r.text;
        EXPECT_EQ(r.options->mode, c.mode) << testing::PrintToString(c.args);
        if (c.w) {
            // A missing size falls back to 0 here, which cannot equal the nonzero width of the
            // row, so the check fails instead of reading an empty optional.
            EXPECT_EQ(r.options->screenWidth.value_or(0), c.w);
            EXPECT_EQ(r.options->screenHeight.value_or(0), c.h);
        }
        EXPECT_EQ(r.options->seed, c.seed);
        EXPECT_DOUBLE_EQ(r.options->dt, c.dt);
        EXPECT_EQ(r.options->frames, c.frames);
    }
}

TEST(Cli, RendererChoiceAndFrameStatistics) {
    struct Case {
        std::vector<std::string> args;
        app::RendererOption renderer;
    };
    // The first row passes no arguments, which must give the same result as naming "auto".
    for (const Case& c : {Case{{}, app::RendererOption::Auto}, Case{{"--renderer", "auto"}, app::RendererOption::Auto},
                          Case{{"--renderer=gpu"}, app::RendererOption::Gpu},
                          Case{{"--renderer", "software"}, app::RendererOption::Software}}) {
        const auto r = ParseCommandLine(c.args);
        ASSERT_TRUE(r.options) << testing::PrintToString(c.args);
        EXPECT_EQ(r.options->renderer, c.renderer) << testing::PrintToString(c.args);
    }
    const auto stats = ParseCommandLine({"--frame-stats", "/tmp/stats.jsonl"});
    ASSERT_TRUE(stats.options);
    EXPECT_EQ(stats.options->frameStatsFile, "/tmp/stats.jsonl");
}

TEST(Cli, PathsAreTakenAsGiven) {
    // The space in the first path must survive, since each argument arrives already split and
    // needs no further cutting.
    const auto r = ParseCommandLine({"--data-dir", "/tmp/x y", "--config=/etc/gt.json"});
    ASSERT_TRUE(r.options);
    EXPECT_EQ(r.options->dataDir, "/tmp/x y");
    EXPECT_EQ(r.options->configFile, "/etc/gt.json");
}

TEST(Cli, BadArgumentsGiveOneLineAndExitCode2) {
    // Several rows sit just past a limit that the good table accepts: a seed of
    // 18446744073709551616 is one more than 64 bits hold, and a dt of 0 or 2 lies outside what is
    // allowed while 1 passes. Others check leftovers after a number, as in "0.1s" and
    // "1080x1920x3". The --frames and --headless rows check combinations: frames need headless
    // mode, headless mode needs frames, and headless excludes automation.
    const BadCase cases[] = {
        {{"--bogus"}, "--bogus"},
        {{"-x"}, "-x"},
        {{"automation"}, "automation"},
        {{"--screen", "0x0"}, "--screen"},
        {{"--screen", "1080"}, "--screen"},
        {{"--screen", "1080x"}, "--screen"},
        {{"--screen", "x1920"}, "--screen"},
        {{"--screen", "-5x10"}, "--screen"},
        {{"--screen", "1080x1920x3"}, "--screen"},
        {{"--screen", "99999x10"}, "--screen"},
        {{"--screen"}, "needs a value"},
        {{"--dt", "-1"}, "--dt"},
        {{"--dt", "0"}, "--dt"},
        {{"--dt", "abc"}, "--dt"},
        {{"--dt", "nan"}, "--dt"},
        {{"--dt", "inf"}, "--dt"},
        {{"--dt", "2"}, "--dt"},
        {{"--dt", "0.1s"}, "--dt"},
        {{"--seed", "x"}, "--seed"},
        {{"--seed", "-1"}, "--seed"},
        {{"--seed", "1.5"}, "--seed"},
        {{"--seed", "18446744073709551616"}, "--seed"},
        {{"--seed", ""}, "--seed"},
        {{"--frames", "10"}, "--frames only applies"},
        {{"--headless"}, "--frames"},
        {{"--headless", "--frames", "-3"}, "--frames"},
        {{"--headless", "--frames", "ten"}, "--frames"},
        {{"--headless", "--automation", "--frames", "1"}, "cannot be combined"},
        {{"--data-dir", ""}, "--data-dir"},
        {{"--data-dir"}, "needs a value"},
        {{"--config="}, "--config"},
        {{"--renderer", "opengl"}, "--renderer"},
        {{"--renderer"}, "needs a value"},
        {{"--frame-stats="}, "--frame-stats"},
    };
    for (const BadCase& c : cases) {
        const auto r = ParseCommandLine(c.args);
        // An empty options is how the parser says that the program should not go on; text and
        // exitCode then say how to end.
        EXPECT_FALSE(r.options) << testing::PrintToString(c.args);
        EXPECT_EQ(r.exitCode, 2) << testing::PrintToString(c.args);
        EXPECT_NE(r.text.find(c.mentions), std::string::npos) << testing::PrintToString(c.args) << " -> " << r.text;
        // Must come before the next check: for an empty text both find and size() - 1 give the
        // largest size_t, and the two would compare equal.
        ASSERT_FALSE(r.text.empty());
        // The first line feed is also the last character, which proves both that the line is ended
        // and that there is only one.
        EXPECT_EQ(r.text.find('\n'), r.text.size() - 1) << "one line: " << r.text;
    }
}

TEST(Cli, HelpListsEveryOptionAndVersionPrintsIt) {
    // Help wins even after a valid mode option: no options come back, only the text and exit code
    // 0.
    const auto help = ParseCommandLine({"--automation", "--help"});
    EXPECT_FALSE(help.options);
    EXPECT_EQ(help.exitCode, 0);
    // A new option has to be added to this list by hand, or its absence from the help text goes
    // unnoticed.
    for (const char* opt : {"--data-dir", "--screen", "--seed", "--dt", "--config", "--headless", "--frames",
                            "--automation", "--renderer", "--frame-stats", "--help", "--version"})
        EXPECT_NE(help.text.find(opt), std::string::npos) << opt;
    const auto version = ParseCommandLine({"--version"});
    EXPECT_FALSE(version.options);
    EXPECT_EQ(version.exitCode, 0);
    // The whole text is compared, so the version is one line with nothing around it.
    EXPECT_EQ(version.text, std::string("glowtown ") + app::kGameVersion + "\n");
}
