// The save text: the exact bytes of a fresh record, escapes, reading rules, and damaged input.
#include "game/state/save_text.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "game/state/save_json.h"

namespace {

using game::GameData;
using game::ReadSaveText;
using game::SaveTextRead;
using game::WriteSaveText;
using Status = SaveTextRead::Status;

// Built by hand from the format rules (not by our writer): every member in order, escapes upper case.
const std::string kFreshText =
    R"({"level":1,"count":0,"\u5934\u53D1":"\u521D\u59CB\u5934\u53D1","\u4E0A\u8863":"\u521D\u59CB\u4E0A\u8863",)"
    R"("\u4E0B\u88C5":"\u521D\u59CB\u4E0B\u88C5","\u978B":"\u521D\u59CB\u978B\u5B50","\u5957\u88C5":"",)"
    R"("\u9879\u94FE":"\u521D\u59CB\u9879\u94FE","\u624B\u94FE":"\u521D\u59CB\u624B\u94FE","\u7F8E\u7532all":"",)"
    R"("\u7F8E\u7532135":"","\u7F8E\u753224":"","unlockList":["\u521D\u59CB\u4E0A\u8863","\u521D\u59CB\u4E0B\u88C5",)"
    R"("\u521D\u59CB\u5934\u53D1","\u521D\u59CB\u978B\u5B50","\u521D\u59CB\u9879\u94FE","\u521D\u59CB\u624B\u94FE"],)"
    R"("diamond":100,"unlockLevel":[],"nail1":null,"BGM":true,"effect":true,"shock":true,"pet1":true,"pet2":true,)"
    R"("isteach":false,"isteachMakeUp":false,"isteachStory":false,"pet1Sleep":false,"pet2Sleep":false,)"
    R"("pet1ticks":0,"pet2ticks":0,"isbubbleShowedList":[false,false,false,false,false,false],)"
    R"("shouldBubbleShowList":[true,false,false,false,false],"firstStory":false,"firstMakeUp":true,)"
    R"("firstBath":true,"firstManicure":true})";

TEST(SaveTextWrite, FreshRecordIsThe942CharacterText) {
    // The checks go from coarse to exact, length, beginning, end, single members, whole text, so a
    // failure shows which part of the format moved.
    const std::string text = WriteSaveText(GameData{});
    EXPECT_EQ(text.size(), 942u);
    // rfind with position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(text.rfind(R"({"level":1,"count":0,"\u5934\u53D1":"\u521D\u59CB\u5934\u53D1",)", 0), 0u);
    const std::string suffix =
        R"("firstStory":false,"firstMakeUp":true,"firstBath":true,"firstManicure":true})";
    EXPECT_EQ(text.substr(text.size() - suffix.size()), suffix);
    EXPECT_NE(text.find(R"("nail1":null)"), std::string::npos);
    EXPECT_NE(text.find(R"("unlockLevel":[])"), std::string::npos);
    EXPECT_EQ(text, kFreshText);
}

TEST(SaveTextWrite, FreshRecordHasTheTableDefaults) {
    const GameData d;
    EXPECT_EQ(d.diamond, 100);
    // The order of the names counts as well, since the list is compared and written in sequence.
    // The conversion to a plain vector is spelled out because the member's own type can also be
    // absent.
    EXPECT_EQ(
        std::vector<std::string>(d.unlockList),
        (std::vector<std::string>{"初始上衣", "初始下装", "初始头发", "初始鞋子", "初始项链", "初始手链"}));
    EXPECT_EQ(d.isbubbleShowedList.size(), 6u);
    EXPECT_EQ(d.shouldBubbleShowList.size(), 5u);
    EXPECT_TRUE(d.shouldBubbleShowList[0]);
}

struct EscapeCase {
    const char* name;
    std::string utf8;
    std::string written;  // the text as stored, quotes included
};

TEST(SaveTextWrite, EscapesEveryCodeUnitByTheRules) {
    const EscapeCase cases[] = {
        {"plain ascii", "abc XYZ 0-9 ~", R"("abc XYZ 0-9 ~")"},
        {"quote and backslash", "a\"b\\c", R"("a\"b\\c")"},
        {"slash stays", "a/b", R"("a/b")"},
        {"five short escapes", "\b\t\n\f\r", R"("\b\t\n\f\r")"},
        {"other controls", std::string("\x00\x01\x0B\x1F", 4), R"("\u0000\u0001\u000B\u001F")"},
        {"delete", "\x7F", R"("\u007F")"},
        {"latin and cjk", "é头", R"("\u00E9\u5934")"},
        {"outside the basic plane", "\xF0\x9F\x90\xB6", R"("\uD83D\uDC36")"},  // dog face
        {"invalid utf-8 byte",
         "a\xFF"
         "b",
         R"("a\uFFFDb")"},
        {"truncated sequence", "\xE5\xA4", R"("\uFFFD\uFFFD")"},
        {"encoded surrogate", "\xED\xA0\x80", R"("\uFFFD\uFFFD\uFFFD")"},
    };
    for (const auto& c : cases) {
        std::string out;
        // AppendSaveString adds the surrounding quotes itself, so callers must not add their own.
        game::AppendSaveString(out, c.utf8);
        EXPECT_EQ(out, c.written) << c.name;
    }
}

TEST(SaveTextRoundTrip, AwkwardTextsReadBackUnchanged) {
    // The text with the NUL is given its length of 10, as a plain literal would end at the NUL.
    const std::string texts[] = {
        "",
        "say \"hi\"",
        "back\\slash",
        "two\nlines\r\n",
        "tab\there",
        std::string("nul\0inside", 10),
        "\x0B\x1F\x7F",
        "初始头发 / 美甲all",
        "emoji \xF0\x9F\x90\xB6\xF0\x9F\x92\x85",
        "</script>",
        "\\u0041 is not an escape here",
    };
    for (const auto& t : texts) {
        GameData d;
        d.套装 = t;
        // The same text goes through a single member and through a list entry. The neighbour "x"
        // would be swallowed or shifted if an escape ended in the wrong place.
        d.unlockList = std::vector<std::string>{t, "x"};
        const std::string text = WriteSaveText(d);
        // Even DEL (0x7F) must come out escaped, so the stored text is printable ASCII throughout,
        // whatever the record holds.
        for (char c : text) ASSERT_TRUE(c >= 0x20 && c <= 0x7E) << "non-ASCII byte written for " << t;
        SaveTextRead r = ReadSaveText(text);
        ASSERT_EQ(r.status, Status::Clean) << r.Summary();
        EXPECT_EQ(r.data.套装, t);
        EXPECT_EQ(r.data.unlockList[0], t);
        EXPECT_TRUE(r.data == d);
    }
}

TEST(SaveTextRoundTrip, TicksBeyond32BitsAreExact) {
    GameData d;
    d.pet1ticks = 639'000'000'000'000'000;  // a real local time in ticks
    // INT64_MAX is the value that exposes a detour through double, where it would round up to
    // 2^63. The tick value above is a multiple of 128 and would survive such a detour unnoticed.
    d.pet2ticks = INT64_MAX;
    d.level = INT32_MIN;
    const std::string text = WriteSaveText(d);
    // The comma in the pattern shows that the number ends there, with no fraction or exponent
    // behind it.
    EXPECT_NE(text.find(R"("pet1ticks":639000000000000000,)"), std::string::npos);
    EXPECT_NE(text.find(R"("level":-2147483648,)"), std::string::npos);
    SaveTextRead r = ReadSaveText(text);
    ASSERT_EQ(r.status, Status::Clean);
    EXPECT_EQ(r.data.pet1ticks, 639'000'000'000'000'000);
    EXPECT_EQ(r.data.pet2ticks, INT64_MAX);
    EXPECT_EQ(r.data.level, INT32_MIN);
}

TEST(SaveTextRead, FollowsTheReadingRules) {
    // Missing members keep defaults; unknown members are skipped and gone after the next write.
    SaveTextRead r = ReadSaveText(R"({"diamond":7,"futureField":{"a":[1,2,{"b":null}]},"count":3})");
    ASSERT_EQ(r.status, Status::Clean);
    EXPECT_EQ(r.data.diamond, 7);
    EXPECT_EQ(r.data.count, 3);
    EXPECT_EQ(r.data.level, 1);
    EXPECT_EQ(r.data.unlockList.size(), 6u);
    EXPECT_EQ(WriteSaveText(r.data).find("futureField"), std::string::npos);

    // A stored list replaces the defaults whole; an empty one stays empty.
    r = ReadSaveText(R"({"unlockList":["\u5957\u88C5A"],"isbubbleShowedList":[]})");
    ASSERT_EQ(r.status, Status::Clean);
    EXPECT_EQ(std::vector<std::string>(r.data.unlockList), std::vector<std::string>{"套装A"});
    // Empty and absent are different states: an empty list is written back as [], an absent one as
    // null.
    EXPECT_TRUE(r.data.isbubbleShowedList.empty());
    EXPECT_NE(WriteSaveText(r.data).find(R"("isbubbleShowedList":[],)"), std::string::npos);

    // null makes a text or a list absent, and absent is written back as null.
    r = ReadSaveText(R"({"\u5934\u53D1":null,"unlockList":null,"nail1":null})");
    ASSERT_EQ(r.status, Status::Clean);
    EXPECT_FALSE(r.data.头发.has_value());
    EXPECT_EQ(game::TextOf(r.data.头发), "");
    // empty() is true for an absent list too, so code that has to tell the two apart must ask
    // isAbsent().
    EXPECT_TRUE(r.data.unlockList.isAbsent());
    EXPECT_TRUE(r.data.unlockList.empty());
    const std::string again = WriteSaveText(r.data);
    EXPECT_NE(again.find(R"("\u5934\u53D1":null,)"), std::string::npos);
    EXPECT_NE(again.find(R"("unlockList":null,)"), std::string::npos);

    // The last of duplicate members wins; white space and raw UTF-8 from other writers are fine.
    r = ReadSaveText("{ \"diamond\" : 1 ,\n \"diamond\":2, \"套装\":\"é\" }");
    ASSERT_EQ(r.status, Status::Clean);
    EXPECT_EQ(r.data.diamond, 2);
    EXPECT_EQ(r.data.套装, "é");
}

TEST(SaveTextRead, AbsentListGetsPresentWhenFilled) {
    SaveTextRead r = ReadSaveText(R"({"unlockList":null})");
    // Adding an entry ends the absent state. Assigning an empty vector does so as well, and gives
    // [] rather than null.
    r.data.unlockList.push_back("a");
    EXPECT_NE(WriteSaveText(r.data).find(R"("unlockList":["a"])"), std::string::npos);
    r.data.unlockList = std::vector<std::string>{};
    EXPECT_NE(WriteSaveText(r.data).find(R"("unlockList":[])"), std::string::npos);
}

// `status` separates two kinds of damage. A broken grammar, a wrong top level or an exceeded limit
// makes the whole text Unreadable; a well-formed text with a value that does not fit is Repaired.
struct BadCase {
    const char* name;
    std::string text;
    Status status;
};

TEST(SaveTextRead, DamagedTextNeverCrashesAndSaysWhat) {
    // Integers are judged by their written form too: 1e3 is a whole number but still counts as
    // damage for "count". 2147483648 is one more than a 32-bit int can hold. The oversized text
    // carries 2u << 20, that is 2,097,152 letters.
    const BadCase cases[] = {
        {"empty", "", Status::Unreadable},
        {"truncated", kFreshText.substr(0, 500), Status::Unreadable},
        {"truncated in an escape", R"({"x":"\u12)", Status::Unreadable},
        {"cut after a backslash", "{\"x\":\"\\", Status::Unreadable},
        {"not json", "hello world", Status::Unreadable},
        {"top level list", "[1,2]", Status::Unreadable},
        {"top level null", "null", Status::Unreadable},
        {"trailing garbage", R"({"level":1}x)", Status::Unreadable},
        {"raw control character", "{\"x\":\"a\nb\"}", Status::Unreadable},
        {"leading zero", R"({"level":01})", Status::Unreadable},
        {"bad literal", R"({"BGM":tru})", Status::Unreadable},
        {"nesting 10000 deep", std::string(10000, '[') + std::string(10000, ']'), Status::Unreadable},
        {"objects nested deep", "{\"a\":" + std::string(5000, '{'), Status::Unreadable},
        {"text over the size limit", "{\"x\":\"" + std::string(2u << 20, 'a') + "\"}", Status::Unreadable},
        {"text for a number", R"({"diamond":"100"})", Status::Repaired},
        {"number out of 32-bit range", R"({"diamond":2147483648})", Status::Repaired},
        {"number out of 64-bit range", R"({"pet1ticks":99999999999999999999})", Status::Repaired},
        {"fraction for a count", R"({"count":1.5})", Status::Repaired},
        {"exponent for a count", R"({"count":1e3})", Status::Repaired},
        {"number for a bool", R"({"BGM":1})", Status::Repaired},
        {"object for a text", R"({"\u5934\u53D1":{}})", Status::Repaired},
        {"lone high surrogate", R"({"\u5934\u53D1":"a\uD800b"})", Status::Repaired},
        {"lone low surrogate", R"({"\u5934\u53D1":"\uDC00"})", Status::Repaired},
        {"high surrogate then letter escape", R"({"\u5934\u53D1":"\uD83D\u0041"})", Status::Repaired},
        {"raw invalid utf-8", "{\"\\u5934\\u53D1\":\"a\xC0\xAF\"}", Status::Repaired},
        {"number in a text list", R"({"unlockList":["a",1,"b"]})", Status::Repaired},
        {"text in a bool list", R"({"isbubbleShowedList":[true,"x",true]})", Status::Repaired},
        {"nail1 not null", R"({"nail1":{"instanceID":5}})", Status::Repaired},
        {"list for an int", R"({"level":[1]})", Status::Repaired},
    };
    for (const auto& c : cases) {
        SaveTextRead r = ReadSaveText(c.text);
        EXPECT_EQ(r.status, c.status) << c.name << ": " << r.Summary();
        // Both outcomes have to name at least one problem, so no damage passes silently.
        EXPECT_FALSE(r.problems.empty()) << c.name;
        if (c.status == Status::Unreadable) {
            // An unreadable text must leave no partial result: the record cut at 500 characters
            // has many complete members, yet the data equals a fresh record.
            EXPECT_TRUE(r.data == GameData{}) << c.name;
        }
    }
}

TEST(SaveTextRead, EveryTruncationIsRefusedWithoutReadingPastTheEnd) {
    // Each prefix sits in a heap block of exactly its size, so a read one byte too far trips the sanitizer.
    for (size_t n = 0; n < kFreshText.size(); ++n) {
        // The empty prefix still gets a block of one byte, while the view passed on has length 0.
        std::unique_ptr<char[]> exact(new char[n == 0 ? 1 : n]);
        std::memcpy(exact.get(), kFreshText.data(), n);
        // The block has no terminating NUL, so the parser has to go by the length of the view. The
        // longest prefix lacks just the closing brace and must still be refused.
        SaveTextRead r = ReadSaveText(std::string_view(exact.get(), n));
        ASSERT_EQ(r.status, Status::Unreadable) << "prefix of " << n;
    }
}

TEST(SaveTextRead, RepairKeepsEverythingElse) {
    SaveTextRead r = ReadSaveText(
        R"({"level":3,"diamond":"lots","unlockList":["a",null,"b"],"isbubbleShowedList":[true,0,true],)"
        R"("\u5934\u53D1":"x\uD800","pet1ticks":5})");
    ASSERT_EQ(r.status, Status::Repaired);
    EXPECT_EQ(r.data.level, 3);
    EXPECT_EQ(r.data.diamond, 100);  // the bad member keeps its default
    // A bad entry is dropped from a text list, so ["a",null,"b"] becomes a and b.
    EXPECT_EQ(std::vector<std::string>(r.data.unlockList), (std::vector<std::string>{"a", "b"}));
    // In a bool list the bad entry becomes false and keeps its place, so [true,0,true] stays three
    // long and the later flags do not move to other positions.
    EXPECT_EQ(std::vector<bool>(r.data.isbubbleShowedList), (std::vector<bool>{true, false, true}));
    // The lone surrogate becomes U+FFFD and the "x" before it is kept; the text as a whole is not
    // reset to its default.
    EXPECT_EQ(r.data.头发, "x\xEF\xBF\xBD");
    EXPECT_EQ(r.data.pet1ticks, 5);
    EXPECT_NE(r.Summary().find("diamond"), std::string::npos);
    // What was repaired writes and reads back clean.
    EXPECT_EQ(ReadSaveText(WriteSaveText(r.data)).status, Status::Clean);
}

TEST(SaveJson, SurrogatePairsDecodeToOneCharacter) {
    // The two escapes are halves of one code point and must join into a single four-byte UTF-8
    // sequence, not two three-byte ones.
    auto parse = game::ParseSaveJson(R"("\uD83D\uDC36")");
    ASSERT_TRUE(parse.root);
    EXPECT_EQ(parse.root->text, "\xF0\x9F\x90\xB6");
    EXPECT_FALSE(parse.root->repaired);
}

TEST(SaveJson, LimitsAreEnforced) {
    game::SaveJsonLimits small;
    // Eleven numbers exceed ten nodes by themselves. Eight numbers pass even with the list counted
    // as a node, so the test does not depend on that detail.
    small.maxNodes = 10;
    EXPECT_FALSE(game::ParseSaveJson("[1,2,3,4,5,6,7,8,9,10,11]", small).root);
    EXPECT_TRUE(game::ParseSaveJson("[1,2,3,4,5,6,7,8]", small).root);
    // The node limit of 10 still applies but is out of reach here. Three nested lists around a
    // number fit a depth of 3, so the number itself adds no level.
    small.maxDepth = 3;
    EXPECT_TRUE(game::ParseSaveJson("[[[1]]]", small).root);
    EXPECT_FALSE(game::ParseSaveJson("[[[[1]]]]", small).root);
}

TEST(SaveTextAutomation, SetsFieldsAllOrNothing) {
    GameData d;
    // An empty string means success; otherwise the returned text describes the problem.
    EXPECT_EQ(game::SetGameDataFields(
                  d, {{"diamond", 5}, {"unlockList", {"a"}}, {"pet1ticks", 639000000000000000}}),
              "");
    EXPECT_EQ(d.diamond, 5);
    EXPECT_EQ(d.unlockList.size(), 1u);
    EXPECT_EQ(d.pet1ticks, 639000000000000000);

    // The snapshot holds the values set above, not the defaults, so a refused call that reset the
    // record would be noticed as well.
    const GameData before = d;
    // The first entry pairs a good value with an unknown name: diamond must stay 5 and not become
    // 6. The others are refused outright, where reading a save would repair them, for instance
    // 3000000000, which exceeds the 32-bit maximum of 2147483647.
    const engine::Json bad[] = {
        {{"diamond", 6}, {"noSuchField", 1}},
        {{"diamond", "6"}},
        {{"diamond", 3000000000LL}},
        {{"BGM", 1}},
        {{"unlockList", {1, 2}}},
        {{"nail1", 3}},
        {{"level", 1.5}},
    };
    for (const auto& j : bad) {
        EXPECT_NE(game::SetGameDataFields(d, j), "") << j.dump();
        // The comparison covers the whole record after each refusal, so a field written before the
        // problem was found would show up here.
        EXPECT_TRUE(d == before) << j.dump();
    }
}

}  // namespace
