// Framing: every line gets one JSON object back, ids are echoed, and every kind of bad line is a clear
// ok:false with the right code while the game goes on.
#include "app/cli.h"
#include "tests/app/fixture.h"

using apptest::AutomationTest;
using apptest::Json;

namespace {

// The outer object counts as the first level, so Nested(64) writes 63 brackets and Nested(65)
// writes 64. The tests use these two to stand on either side of the limit.
std::string Nested(int depth) {  // a command whose deepest value sits `depth` levels down
    std::string s = "{\"cmd\":\"hello\",\"x\":";
    for (int i = 1; i < depth; ++i) s += "[";
    s += "0";
    for (int i = 1; i < depth; ++i) s += "]";
    return s + "}";
}

}  // namespace

TEST_F(AutomationTest, HelloNamesProtocolGameAndCommands) {
    const Json r = Ok({{"cmd", "hello"}});
    EXPECT_EQ(r["protocol"], "1.2");
    EXPECT_EQ(r["game"], app::kGameVersion);
    ASSERT_TRUE(r["commands"].is_array());
    // These commands must be there whatever modules are built in. Those that depend on a module
    // are looked at in the last two tests of the file.
    for (const char* c : {"hello", "step", "wait", "press", "move", "release", "tap", "drag", "tap_object",
                          "wait_scene", "wait_until", "find", "query", "state", "prefs", "file", "log", "clock",
                          "restart", "quit", "set", "scene_dump"})
        EXPECT_NE(std::find(r["commands"].begin(), r["commands"].end(), c), r["commands"].end()) << c;
}

TEST_F(AutomationTest, IdIsEchoedWhateverItsTypeOnSuccessAndFailure) {
    // A null id is still an id and is echoed as null, which differs from sending none, as the last
    // check of this test shows.
    for (const Json& id : {Json(7), Json("abc"), Json(nullptr), Json::array({1, 2}), Json{{"k", 1.5}}, Json(true)}) {
        Json ok = Ok({{"cmd", "hello"}, {"id", id}});
        EXPECT_EQ(ok["id"], id);
        // Step without frames fails inside a known command, while "fly" fails before any command
        // is chosen. The id has to survive both ways out.
        Json bad = Fails({{"cmd", "step"}, {"id", id}}, "bad_argument");
        EXPECT_EQ(bad["id"], id);
        Json unknown = Fails({{"cmd", "fly"}, {"id", id}}, "unknown_command");
        EXPECT_EQ(unknown["id"], id);
    }
    EXPECT_FALSE(Ok({{"cmd", "hello"}}).contains("id")) << "no id, no echo";
}

TEST_F(AutomationTest, BadLinesAreRefusedWithBadJson) {
    struct Case {
        std::string line;
        const char* mentions;
    };
    // The byte \xff is never valid UTF-8. The line with \0 is given its length of 12 because a
    // plain C string would end at the zero. Seventy brackets are refused for their depth although
    // they are not an object either, so the depth is checked first. The long line passes the limit
    // by the characters around its text.
    const Case cases[] = {
        {"", "not JSON"},
        {"   ", "not JSON"},
        {"hello", "not JSON"},
        {"{\"cmd\":\"hello\"", "not JSON"},
        {"{\"cmd\":\"hello\"} {}", "not JSON"},
        {"{\"cmd\":\"hello\",}", "not JSON"},
        {"{'cmd':'hello'}", "not JSON"},
        {"{\"cmd\":\"h\xff\"}", "not JSON"},
        {std::string("{\"cmd\":\"h\0\"}", 12), "not JSON"},
        {"[]", "must be a JSON object"},
        {"[{\"cmd\":\"hello\"}]", "must be a JSON object"},
        {"42", "must be a JSON object"},
        {"\"hello\"", "must be a JSON object"},
        {"null", "must be a JSON object"},
        {Nested(65), "nested deeper than 64"},
        {std::string(70, '[') + std::string(70, ']'), "nested deeper than 64"},
        {"{\"cmd\":\"hello\",\"x\":\"" + std::string(app::kMaxLineBytes, 'a') + "\"}", "longer than 1 MiB"},
        // Numbers the reader cannot hold, in any field of any command.
        {"{\"cmd\":\"hello\",\"x\":1e400}", "cannot hold"},
        {"{\"cmd\":\"tap\",\"x\":-1e400,\"y\":0}", "cannot hold"},
        {"{\"cmd\":\"step\",\"frames\":" + std::string(400, '9') + "}", "cannot hold"},
        {"{\"cmd\":\"drag\",\"points\":[[0,0],[1," + std::string(400, '7') + "]]}", "cannot hold"},
        {"{\"cmd\":\"record\",\"set\":{\"diamond\":2e308}}", "cannot hold"},
        // A key twice in one object: which one wins must not decide what runs.
        {"{\"cmd\":\"hello\",\"cmd\":\"quit\"}", "appears twice"},
        {"{\"cmd\":\"record\",\"set\":{\"diamond\":5,\"diamond\":7}}", "appears twice"},
        {"{\"cmd\":\"drag\",\"points\":[[0,0]],\"x\":[{\"a\":1,\"a\":1}]}", "appears twice"},
    };
    for (const Case& c : cases) {
        // Line sends the raw text and returns the raw reply, which is needed because most of these
        // lines could not be built as a Json value.
        const std::string raw = game->Line(c.line);
        EXPECT_EQ(raw.find('\n'), std::string::npos);
        const Json r = Json::parse(raw);
        // Only the first 80 characters go into a failure message, since one of the cases is over a
        // mebibyte long.
        EXPECT_EQ(r["ok"], false) << c.line.substr(0, 80);
        EXPECT_EQ(r["code"], "bad_json") << c.line.substr(0, 80);
        EXPECT_NE(r["error"].get<std::string>().find(c.mentions), std::string::npos)
            << c.line.substr(0, 80) << " -> " << r["error"];
    }
    // The game went on: the next good line works and no frame was spent on the junk.
    EXPECT_FALSE(game->session().quitRequested()) << "a duplicate \"cmd\" must not quit";
    // Still frame 0: refusing a line must not advance the game.
    EXPECT_EQ(Ok({{"cmd", "state"}})["frame"], 0);
    // Equal keys in different objects are not duplicates.
    EXPECT_EQ(Json::parse(game->Line(R"({"cmd":"hello","a":{"cmd":1},"b":[{"a":1},{"a":2}]})"))["ok"], true);
}

TEST_F(AutomationTest, SixtyFourLevelsAndJustUnderOneMebibyteAreAccepted) {
    EXPECT_EQ(Json::parse(game->Line(Nested(64)))["ok"], true);
    std::string big = "{\"cmd\":\"hello\",\"x\":\"";
    // The 2 leaves room for the closing quote and brace, so the line has exactly kMaxLineBytes
    // bytes. The limit itself is accepted, and only a longer line is refused.
    big += std::string(app::kMaxLineBytes - big.size() - 2, 'a') + "\"}";
    ASSERT_EQ(big.size(), app::kMaxLineBytes);
    EXPECT_EQ(Json::parse(game->Line(big))["ok"], true);
    EXPECT_EQ(Json::parse(game->Line("  {\"cmd\":\"hello\"}\t"))["ok"], true) << "blanks around the object";
    EXPECT_EQ(Json::parse(game->Line("{\"cmd\":\"hello\"}\r"))["ok"], true) << "a CR line end";
}

TEST_F(AutomationTest, CommandNameErrors) {
    // A missing cmd, or one that is not a string, is a bad argument. Any string at all, even an
    // empty one, counts as a name that was looked up and not found. Names are case-sensitive, so
    // "Hello" is unknown.
    Fails({{"x", 1}}, "bad_argument");
    Fails({{"cmd", 5}}, "bad_argument");
    Fails({{"cmd", nullptr}}, "bad_argument");
    Fails({{"cmd", ""}}, "unknown_command");
    Fails({{"cmd", "Hello"}}, "unknown_command");
    const Json r = Fails({{"cmd", "teleport"}}, "unknown_command");
    // The error repeats the name it was given, so the client can see what was misspelt.
    EXPECT_NE(r["error"].get<std::string>().find("teleport"), std::string::npos);
}

TEST_F(AutomationTest, RepliesAreSingleLinesOfValidJsonEvenForOddText) {
    // An object name with a newline and invalid UTF-8 must not break the reply line.
    rt().CreateObject(std::string("odd\nname\xff"));
    const std::string raw = game->Line(R"({"cmd":"query","component":"Probe"})");
    EXPECT_EQ(raw.find('\n'), std::string::npos);
    engine::GameObject& g = rt().CreateObject("x");
    // \xc3 opens a two-byte UTF-8 character that never ends. nlohmann's dump throws on such text
    // by default, so the reply has to be written with the bad bytes handled.
    g.AddComponent<apptest::Probe>().label = "bad\xc3";
    const std::string raw2 = game->Line(R"({"cmd":"find","name":"x"})");
    EXPECT_EQ(raw2.find('\n'), std::string::npos);
    EXPECT_NO_THROW(Json::parse(raw2));
}

TEST_F(AutomationTest, CommandsOfMissingModulesAnswerNotAvailable) {
    const Json hello = Ok({{"cmd", "hello"}});
    // The list comes from the running game, so the same test fits a build with any mix of modules.
    const std::vector<std::string> available(hello["commands"].begin(), hello["commands"].end());
    for (const char* c : {"screenshot", "sounds", "mixer", "events", "haptics", "ads", "record", "object_at"}) {
        // A command that is present is skipped here. One that is absent must still be recognised
        // and answered with not_available, not unknown_command.
        if (std::find(available.begin(), available.end(), c) != available.end()) continue;
        const Json r = Fails({{"cmd", c}}, "not_available");
        EXPECT_NE(r["error"].get<std::string>().find("not available in this build"), std::string::npos) << r;
    }
}

#if GT_HAVE_ENGINE_RENDER && GT_HAVE_ENGINE_AUDIO && GT_HAVE_ENGINE_UI && GT_HAVE_ENGINE_PHYSICS && \
    GT_HAVE_SERVICES_ADS && GT_HAVE_SERVICES_ATTRIBUTION && GT_HAVE_SERVICES_HAPTICS && GT_HAVE_GAME_STATE
TEST_F(AutomationTest, TheFullBuildAnswersEveryCommandOfTheProtocol) {
    const Json hello = Ok({{"cmd", "hello"}});
    // All thirty commands of the protocol are written out by hand, so a new command has to be
    // added here as well.
    const std::vector<std::string> all = {
        "hello", "step", "wait", "press", "move", "release", "tap", "drag", "tap_object", "wait_scene",
        "wait_until", "find", "query", "state", "prefs", "file", "events", "log", "sounds", "object_at",
        "record", "set", "mixer", "haptics", "screenshot", "clock", "restart", "ads", "quit", "scene_dump"};
    // The equal count, together with the search for each name below, means hello can list neither
    // fewer commands nor extra ones.
    EXPECT_EQ(hello["commands"].size(), all.size()) << hello["commands"];
    for (const auto& c : all)
        EXPECT_NE(std::find(hello["commands"].begin(), hello["commands"].end(), c), hello["commands"].end()) << c;
}
#endif
