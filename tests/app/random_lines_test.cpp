// Bounded random input: a few thousand lines of junk and of mutated valid commands go through the real
// server loop. It must never crash, every line must get exactly one reply, and every reply must be one
// JSON object with `ok`, a known code on failures, and the id of its command when the line carried one.
#include <random>
#include <set>
#include <sstream>

#include "app/automation/server.h"
#include "tests/app/fixture.h"

using apptest::AutomationTest;
using apptest::Json;

namespace {

// A reply without a code is read as carrying an empty text, which is not in this set, so it fails
// the check too. A new server code must be added here as well.
const std::set<std::string> kCodes = {"bad_json", "unknown_command", "bad_argument", "not_found",
                                      "not_actionable", "timeout", "not_available", "failed"};

// Valid commands to mutate; none asks for more than a few hundred frames, so the test stays fast.
const std::vector<std::string> kValid = {
    R"({"cmd":"hello"})",
    R"({"cmd":"step","frames":3})",
    R"({"cmd":"wait","seconds":0.05})",
    R"({"cmd":"press","x":640,"y":1160})",
    R"({"cmd":"move","x":650,"y":1170})",
    R"({"cmd":"release"})",
    R"({"cmd":"tap","x":10,"y":20})",
    R"({"cmd":"drag","points":[[0,0],[50,50],[90,10]],"frames_per_point":2})",
    R"({"cmd":"drag","from":"Box","points":[[700,1300]]})",
    R"({"cmd":"tap_object","name":"Box"})",
    R"({"cmd":"tap_object","name":"Child"})",
    R"({"cmd":"wait_scene","scene":0,"timeout":0.1})",
    R"({"cmd":"wait_until","name":"Box","check":{"field":"position.0","op":">=","value":1},"timeout":0.1})",
    R"({"cmd":"wait_until","name":"Nobody","check":{"found":true},"timeout":0.05})",
    R"({"cmd":"find","name":"Hidden/Child"})",
    R"({"cmd":"query","component":"Probe"})",
    R"({"cmd":"state"})",
    R"({"cmd":"prefs"})",
    R"({"cmd":"file","name":"files/GameData.json"})",
    R"({"cmd":"file","name":"../etc/passwd"})",
    R"({"cmd":"log","since":0})",
    R"({"cmd":"clock","advance":3600})",
    R"({"cmd":"clock","set":"2026-05-05T10:00:00"})",
    R"({"cmd":"set","name":"Box","component":"Probe","field":"count","value":3})",
    R"({"cmd":"events","since":0})",
    R"({"cmd":"sounds"})",
    R"({"cmd":"mixer"})",
    R"({"cmd":"haptics"})",
    R"({"cmd":"object_at","x":640,"y":1160})",
    R"({"cmd":"ads"})",
    R"({"cmd":"record"})",
};

// Raw JSON text, pasted in as it stands, so the strings bring their own quotes.
// 18446744073709551616 is one more than 64 unsigned bits can hold, and 9007199254740993 (2^53 + 1)
// has no exact double. The lone surrogate escape is not valid JSON, so that value spoils the whole
// line.
const std::vector<std::string> kValues = {
    "-1", "0", "1", "1.5", "-0.0", "1e7", "1000001", "1e308", "18446744073709551616", "\"x\"", "\"\"", "null",
    "true", "[]", "{}", "[[1,2]]", "{\"found\":1}", "\"\\u0000\"", "\"\\ud800\"", "\"Box\"", "\"Hidden\"", "9007199254740993",
};

std::string Mutate(std::string s, std::mt19937& rng) {
    // Gives an index from 0 to n - 1; an n of 0 counts as 1, which avoids a division by zero.
    auto pick = [&](size_t n) { return size_t(rng() % std::max<size_t>(n, 1)); };
    switch (rng() % 8) {
        case 0:  // drop a character
            if (!s.empty()) s.erase(pick(s.size()), 1);
            break;
        case 1:  // insert a random byte
            s.insert(pick(s.size() + 1), 1, char(rng() % 256));
            break;
        case 2:  // flip a structural character
        {
            static const char kChars[] = "{}[]\":,\\";
            if (!s.empty()) s[pick(s.size())] = kChars[pick(sizeof kChars - 1)];
            break;
        }
        case 3:  // replace the first value after a colon by a value of another type
        {
            // The search starts at a random place, so that later members are hit too. If no colon
            // follows, the first one in the line is taken.
            size_t colon = s.find(':', pick(s.size()));
            if (colon == std::string::npos) colon = s.find(':');
            if (colon == std::string::npos) break;
            size_t end = colon + 1;
            int depth = 0;
            bool str = false;
            // Finds the end of the value, passing over strings whole. In
            // "points":[[0,0],[50,50]],"id":7 the depth rises to 2, the inner commas are ignored,
            // and the scan stops at the comma before "id". The last member ends at its parent's
            // closing bracket, which is met at depth 0.
            for (; end < s.size(); ++end) {
                const char c = s[end];
                if (str) {
                    if (c == '\\') ++end;
                    else if (c == '"') str = false;
                    continue;
                }
                if (c == '"') str = true;
                else if (c == '[' || c == '{') ++depth;
                else if ((c == ']' || c == '}') && depth-- == 0) break;
                else if (c == ',' && depth == 0) break;
            }
            s.replace(colon + 1, end - colon - 1, kValues[pick(kValues.size())]);
            break;
        }
        case 4:  // rename the command
            if (size_t p = s.find("\"cmd\":\""); p != std::string::npos) s.insert(p + 7, "x");
            break;
        case 5:  // truncate
            s.resize(pick(s.size()));
            break;
        case 6:  // nest the whole thing
            // Opens 60 to 69 arrays but closes 60, so the text is balanced only when pick gives 0.
            // The command passed in and its id are gone.
            s = "{\"cmd\":\"hello\",\"a\":" + std::string(60 + pick(10), '[') + "1" + std::string(60, ']') + "}";
            break;
        default:  // drop an argument
            // WithId puts the id last, so on its lines this takes off the id, and the reply must
            // then carry none.
            if (size_t comma = s.rfind(','); comma != std::string::npos) s = s.substr(0, comma) + "}";
            break;
    }
    return s;
}

std::string Junk(std::mt19937& rng) {
    std::string s(rng() % 200, '\0');
    for (char& c : s) {
        c = char(rng() % 256);
        if (c == '\n') c = ' ';
    }
    return s;
}

// Adds "id":N to a command text (before mutation), so the reply can be matched.
std::string WithId(const std::string& cmd, int id) {
    // Replaces the closing brace, so cmd must end in one and already hold a member:
    // {"cmd":"hello"} with id 7 becomes {"cmd":"hello","id":7}.
    return cmd.substr(0, cmd.size() - 1) + ",\"id\":" + std::to_string(id) + "}";
}

}  // namespace

TEST_F(AutomationTest, RandomLinesNeverCrashOrDesynchronise) {
    std::mt19937 rng(20260101);
    std::vector<std::string> lines;
    for (int i = 0; i < 3000; ++i) {
        // Kind 0 is junk, 1 to 3 are commands left as they are and 4 to 9 are mutated ones:
        // roughly 300, 900 and 1800 of the 3000 lines.
        const unsigned kind = rng() % 10;
        std::string line;
        if (kind == 0) line = Junk(rng);
        else if (kind <= 3) line = WithId(kValid[rng() % kValid.size()], i);
        else line = Mutate(WithId(kValid[rng() % kValid.size()], i), rng);
        // Mutate can insert a line end, which would split one entry in two and shift every later
        // reply against its line.
        for (char& c : line)
            if (c == '\n') c = ' ';
        lines.push_back(line);
    }
    std::string input;
    for (const auto& l : lines) input += l + "\n";
    std::istringstream in(input);
    std::ostringstream out;
    // All lines go to one session, so a command meets the state the earlier ones left. kValid has
    // no quit, because that would end the loop with lines still unanswered.
    EXPECT_EQ(app::RunAutomationServer(game->session(), in, out), 0);

    std::istringstream replies(out.str());
    std::string reply;
    size_t n = 0, oks = 0;
    while (std::getline(replies, reply)) {
        ASSERT_LT(n, lines.size()) << "more replies than lines";
        Json r;
        ASSERT_NO_THROW(r = Json::parse(reply)) << reply;
        ASSERT_TRUE(r.is_object()) << reply;
        ASSERT_TRUE(r.contains("ok") && r["ok"].is_boolean()) << reply;
        if (r["ok"] == true) ++oks;
        else {
            // On a missing member [] yields null here, so the check fails instead of throwing.
            EXPECT_TRUE(r["error"].is_string()) << reply;
            EXPECT_TRUE(kCodes.count(r.value("code", ""))) << reply;
        }
        // The id of the line as it was sent (if it still parses as an object carrying one).
        const Json sent = Json::parse(lines[n], nullptr, false);
        if (!sent.is_discarded() && sent.is_object() && sent.contains("id") && lines[n].size() <= app::kMaxLineBytes) {
            int depth = 0, maxDepth = 0;
            // The assignment inside max updates depth and yields its new value: {"a":[1]} reaches
            // 2. Brackets inside strings count as well, so this is an estimate. Past the limit the
            // id is not compared.
            for (char c : lines[n]) maxDepth = std::max(maxDepth, depth += (c == '[' || c == '{') - (c == ']' || c == '}'));
            if (maxDepth <= app::kMaxNesting) {
                EXPECT_EQ(r["id"], sent["id"]) << lines[n] << " -> " << reply;
            }
        } else {
            // A line that does not parse, is too long or has no id must not be answered with one,
            // or a client could match the reply to another command.
            EXPECT_FALSE(r.contains("id")) << lines[n] << " -> " << reply;
        }
        ++n;
    }
    EXPECT_EQ(n, lines.size()) << "exactly one reply per line";
    // About 900 lines go in unmutated, but some of those fail by design, such as waiting for
    // "Nobody" to be found.
    EXPECT_GT(oks, 500u) << "the unmutated commands work";
    EXPECT_EQ(Ok({{"cmd", "hello"}})["protocol"], "1.2") << "the session is still alive";
}

TEST_F(AutomationTest, ServerReadsUntilQuitOrEndOfInput) {
    // Four lines but three replies: the hello after quit must stay unanswered.
    std::istringstream in("{\"cmd\":\"step\",\"frames\":1}\n\n{\"cmd\":\"quit\",\"id\":2}\n{\"cmd\":\"hello\"}\n");
    std::ostringstream out;
    EXPECT_EQ(app::RunAutomationServer(game->session(), in, out), 0);
    std::istringstream replies(out.str());
    std::vector<Json> r;
    for (std::string line; std::getline(replies, line);) r.push_back(Json::parse(line));
    ASSERT_EQ(r.size(), 3u) << out.str();
    EXPECT_EQ(r[0]["frame"], 1);
    EXPECT_EQ(r[1]["code"], "bad_json") << "an empty line still gets its one reply";
    EXPECT_EQ(r[2], (Json{{"ok", true}, {"id", 2}}));
}

TEST_F(AutomationTest, ServerSkipsAnOverlongLineWithoutKeepingIt) {
    // The text is valid JSON, so its length is what gets it refused. At three times the limit, a
    // loop that cut it into pieces would send extra replies and fail the count below.
    std::string input = "{\"cmd\":\"hello\",\"x\":\"" + std::string(3 * app::kMaxLineBytes, 'a') + "\"}\n";
    input += "{\"cmd\":\"state\",\"id\":\"after\"}";  // the last line has no line end
    std::istringstream in(input);
    std::ostringstream out;
    app::RunAutomationServer(game->session(), in, out);
    std::istringstream replies(out.str());
    std::vector<Json> r;
    for (std::string line; std::getline(replies, line);) r.push_back(Json::parse(line));
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[0]["code"], "bad_json");
    EXPECT_EQ(r[1]["id"], "after");
    EXPECT_EQ(r[1]["ok"], true);
}
