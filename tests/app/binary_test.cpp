// The real glowtown binary: the automation server over a pipe, and the exit codes of the command line.
#include <spawn.h>
#include <sys/wait.h>

#include <fcntl.h>

#include <algorithm>
#include <fstream>

#include "tests/e2e/driver.h"

// Handed to the child as its environment, so a setenv made by a test reaches the binary.
extern char** environ;

using app::Json;

namespace {

struct RunResult {
    // Stays -1 when the binary could not be started, which no test here expects as an exit code.
    int exitCode = -1;
    std::string out, err;
};

// A file that cannot be opened reads as an empty string.
std::string ReadAll(const std::filesystem::path& p) {
    std::ifstream f(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

// Runs the binary with `args`, feeding `input` on standard input; waits for it to end.
RunResult RunGlowtown(const std::vector<std::string>& args, const std::string& input, const e2e::TempDataRoot& scratch) {
    const std::string exe = std::string(GT_BINARY_DIR) + "/app/glowtown";
    const auto in = scratch.path() / "stdin.txt", out = scratch.path() / "stdout.txt", err = scratch.path() / "stderr.txt";
    // The temporary stream is closed at the end of this statement, so the whole input is on disk
    // before the child opens it.
    std::ofstream(in, std::ios::binary) << input;
    // The child's three standard streams are plain files, not pipes. The parent can therefore wait
    // first and read afterwards, with no risk that a full pipe blocks the child.
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_addopen(&fa, 0, in.c_str(), O_RDONLY, 0);
    // Truncation matters because one scratch folder may serve several runs: without it, a short
    // output could keep the tail of a longer earlier one.
    posix_spawn_file_actions_addopen(&fa, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&fa, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    std::vector<std::string> all{exe};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    // The pointers lead into the strings of `all`, so that vector must be complete before this
    // loop and stay unchanged until the spawn.
    for (auto& a : all) argv.push_back(a.data());
    // posix_spawn finds the end of the arguments by this null pointer.
    argv.push_back(nullptr);
    pid_t pid = 0;
    RunResult r;
    // posix_spawn returns an error number directly, and 0 means the child was started.
    if (posix_spawn(&pid, exe.c_str(), &fa, nullptr, argv.data(), environ) != 0) {
        posix_spawn_file_actions_destroy(&fa);
        ADD_FAILURE() << "cannot start " << exe;
        return r;
    }
    posix_spawn_file_actions_destroy(&fa);
    int status = 0;
    waitpid(pid, &status, 0);
    // A child killed by a signal gets 128 plus the signal number, as shells report it: an abort
    // (signal 6) gives 134. A crash therefore never looks like exit code 0 or 2.
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    r.out = ReadAll(out);
    r.err = ReadAll(err);
    return r;
}

// Splits at line feeds and keeps empty lines. A last piece without a line feed still counts, so
// "a\nb" and "a\nb\n" both give two lines.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::string line;
    for (char c : text) {
        if (c == '\n') {
            lines.push_back(line);
            line.clear();
        } else {
            line += c;
        }
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
}

}  // namespace

// Nine lines go in and eight replies come out: the bad line and the unknown command are answered
// without ending the session, while the hello after quit gets no answer.
TEST(Binary, AutomationOverAPipeAnswersEachLineInOrder) {
    e2e::TempDataRoot scratch;
    const std::string data = (scratch.path() / "data").string();
    const std::string input =
        "{\"cmd\":\"hello\",\"id\":1}\n"
        "not json\n"
        "{\"cmd\":\"step\",\"frames\":5,\"id\":\"s\"}\n"
        "{\"cmd\":\"state\",\"id\":3}\n"
        "{\"cmd\":\"find\",\"name\":\"Main Camera\",\"id\":4}\n"
        "{\"cmd\":\"nope\",\"id\":5}\n"
        "{\"cmd\":\"restart\",\"id\":6}\n"
        "{\"cmd\":\"quit\",\"id\":7}\n"
        "{\"cmd\":\"hello\",\"id\":8}\n";
    const RunResult r = RunGlowtown({"--automation", "--data-dir", data}, input, scratch);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    const auto lines = Lines(r.out);
    // Fatal on a mismatch, because the checks below index replies 0 to 7.
    ASSERT_EQ(lines.size(), 8u) << "one line per command up to quit, nothing else on stdout:\n" << r.out;
    std::vector<Json> replies;
    for (const auto& l : lines) replies.push_back(Json::parse(l));
    EXPECT_EQ(replies[0]["id"], 1);
    EXPECT_EQ(replies[0]["protocol"], "1.2");
    EXPECT_EQ(replies[1]["code"], "bad_json");
    EXPECT_EQ(replies[2]["id"], "s");
    EXPECT_EQ(replies[2]["frame"], 5);
    EXPECT_EQ(replies[3]["sceneName"], "Main");
    EXPECT_EQ(replies[4]["found"], true);
    EXPECT_EQ(replies[5]["code"], "unknown_command");
    // The frame count had reached 5 with the step command; restart takes it back to 0.
    EXPECT_EQ(replies[6]["frame"], 0);
    // Compares the whole reply, so an extra field would fail too.
    EXPECT_EQ(replies[7], (Json{{"ok", true}, {"id", 7}}));
}

TEST(Binary, EndOfInputExitsZero) {
    e2e::TempDataRoot scratch;
    const RunResult r = RunGlowtown({"--automation", "--data-dir", (scratch.path() / "d").string()}, "", scratch);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, "");
}

TEST(Binary, CommandLineExitCodes) {
    e2e::TempDataRoot scratch;
    const std::string data = (scratch.path() / "data").string();
    std::filesystem::create_directories(data);
    // An ordinary file used as a parent folder: "file/sub" cannot be created, which forces the
    // data folder error.
    const std::string blocker = (scratch.path() / "file").string();
    std::ofstream(blocker) << "x";
    // Valid JSON with a number where the key's text belongs, so the error must name the field and
    // not the syntax.
    std::ofstream(scratch.path() / "bad.json") << "{\"ads\":{\"sdkKey\":1}}";
    std::ofstream(scratch.path() / "nofont.json") << "{\"fontPath\":\"/no/such/font.ttf\"}";
    struct Case {
        std::vector<std::string> args;
        int exitCode;
        const char* stdoutHas;
        const char* stderrHas;
    };
    // Each row gives the arguments, the exit code, and a text that stdout and stderr must contain.
    // The file none.json is deliberately not created above.
    const Case cases[] = {
        {{"--help"}, 0, "--automation", ""},
        {{"--version"}, 0, "glowtown 0.1.0", ""},
        {{"--screen", "0x0"}, 2, "", "--screen"},
        {{"--dt", "-1"}, 2, "", "--dt"},
        {{"--seed", "x"}, 2, "", "--seed"},
        {{"--what"}, 2, "", "unknown option"},
        {{"--headless", "--frames", "3", "--data-dir", blocker + "/sub"}, 2, "", "data folder"},
        {{"--headless", "--frames", "3", "--data-dir", data, "--config", (scratch.path() / "bad.json").string()}, 2, "",
         "ads.sdkKey"},
        {{"--headless", "--frames", "3", "--data-dir", data, "--config", (scratch.path() / "none.json").string()}, 2,
         "", "cannot be read"},
        {{"--headless", "--frames", "3", "--data-dir", data, "--config", (scratch.path() / "nofont.json").string()},
         2, "", "fontPath"},
    };
    for (const Case& c : cases) {
        const RunResult r = RunGlowtown(c.args, "", scratch);
        EXPECT_EQ(r.exitCode, c.exitCode) << testing::PrintToString(c.args) << "\n" << r.err;
        // An empty expected text is found at position 0, so "" in the table means no demand on
        // that stream.
        EXPECT_NE(r.out.find(c.stdoutHas), std::string::npos) << testing::PrintToString(c.args) << r.out;
        EXPECT_NE(r.err.find(c.stderrHas), std::string::npos) << testing::PrintToString(c.args) << r.err;
        // Code 2 promises more: nothing on stdout and exactly one line on stderr.
        if (c.exitCode == 2) {
            EXPECT_EQ(r.out, "");
            EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << "one line: " << r.err;
        }
    }
}

TEST(Binary, HeadlessRunsItsFramesAndExitsZero) {
    e2e::TempDataRoot scratch;
    const RunResult r = RunGlowtown({"--headless", "--frames", "30", "--data-dir", (scratch.path() / "d").string()}, "",
                                    scratch);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    // The frame summary belongs on stderr; stdout must stay empty.
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find("30 frames"), std::string::npos) << r.err;
}

TEST(Binary, WindowModeWithoutADisplaySaysSoInOneLine) {
    e2e::TempDataRoot scratch;
    // No X server and the "offscreen"-less x11 driver: the window cannot open.
    setenv("SDL_VIDEODRIVER", "x11", 1);
    const char* display = std::getenv("DISPLAY");
    // Copied before unsetenv, since the pointer from getenv may not outlive a change to the
    // environment.
    const std::string saved = display ? display : "";
    unsetenv("DISPLAY");
    const RunResult r = RunGlowtown({"--data-dir", (scratch.path() / "d").string()}, "", scratch);
    // A DISPLAY that was unset or empty before is simply left unset.
    if (!saved.empty()) setenv("DISPLAY", saved.c_str(), 1);
    // The driver is left at "dummy" for whatever this process runs next.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    EXPECT_NE(r.exitCode, 0);
    EXPECT_NE(r.err.find("--headless"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("--automation"), std::string::npos) << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << "one line: " << r.err;
}
