// The attribution sinks: the recorder keeps everything in order; the log appends one flushed JSON line per
// event and survives a reopen; a log that cannot be written warns once and the game goes on.
#include "services/attribution/attribution.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/log.h"

namespace {

namespace fs = std::filesystem;
using services::AttributionEvent;

std::string TempRoot() {
    std::string pattern = (fs::temp_directory_path() / "gt-attr-XXXXXX").string();
    std::vector<char> buf(pattern.begin(), pattern.end());
    // mkdtemp rewrites the XXXXXX in place, so it needs a writable, null-terminated buffer; the
    // returned pointer aims into buf and is copied into the string before buf goes away.
    buf.push_back('\0');
    return mkdtemp(buf.data());
}

std::vector<std::string> Lines(const std::string& path) {
    std::ifstream in(path);
    std::vector<std::string> out;
    // Text after the last newline still counts as a line, and a file that cannot be opened gives
    // an empty list.
    for (std::string l; std::getline(in, l);) out.push_back(l);
    return out;
}

TEST(EventRecorder, KeepsEventsInOrderAndListsFromAnIndex) {
    services::EventRecorder r;
    r.SendEvent("A", {{"A", "1"}});
    r.SendEvent("B", {{"B", "2"}});
    r.SendEvent("A", {{"A", "3"}});
    ASSERT_EQ(r.size(), 3u);
    EXPECT_EQ(r.events()[2], (AttributionEvent{"A", {{"A", "3"}}}));
    // The index is the number of events to skip: of three events, Since(1) leaves those at 1 and
    // 2, and an index at or past the end gives an empty list.
    EXPECT_EQ(r.Since(1).size(), 2u);
    EXPECT_EQ(r.Since(1)[0].name, "B");
    EXPECT_TRUE(r.Since(3).empty());
    EXPECT_TRUE(r.Since(99).empty());
}

TEST(EventLog, AppendsOneFlushedLinePerEvent) {
    const std::string root = TempRoot();
    const std::string path = root + "/events.jsonl";
    {
        services::EventLog log(path);
        ASSERT_TRUE(log.isOpen());
        log.SendEvent("Level Start", {{"Level Start", "level : 1 Count:0"}});
        // Flushed at once: readable while the log is still open.
        EXPECT_EQ(Lines(path).size(), 1u);
        log.SendEvent("IAA_0.0300", {{"IAA_0.0300", "level : 1,count : 0,iaa : 0.03"}});
    }
    {
        services::EventLog again(path);  // a later run appends
        again.SendEvent("名字", {{"名字", "line\nbreak \"quoted\""}});
        // The byte 0xff never occurs in valid UTF-8, yet the event must still produce a line that
        // parses as JSON.
        again.SendEvent("bad utf-8", {{"bad utf-8", "\xff"}});
    }
    const auto lines = Lines(path);
    // Two events from each run; the line break inside the third event's value has to be escaped,
    // or it would split that record and make five.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], R"({"name":"Level Start","values":{"Level Start":"level : 1 Count:0"}})");
    const auto third = nlohmann::json::parse(lines[2]);
    EXPECT_EQ(third["name"], "名字");
    EXPECT_EQ(third["values"]["名字"], "line\nbreak \"quoted\"");
    EXPECT_TRUE(nlohmann::json::accept(lines[3]));
    fs::remove_all(root);
}

TEST(EventLog, UnwritableLogWarnsOnceAndDropsOnlyTheFileCopy) {
    const std::string root = TempRoot();
    engine::Log::SetEcho(false);
    // Taken before the log is constructed, so a warning raised while opening is counted and
    // earlier output is not.
    const size_t before = engine::Log::Count();
    services::EventRecorder recorder;
    services::EventLog log(root + "/no/such/folder/events.jsonl");
    services::EventFanout fan;
    fan.Add(&log);
    fan.Add(&recorder);
    // A null sink must not disturb the two sends below.
    fan.Add(nullptr);
    EXPECT_FALSE(log.isOpen());
    fan.SendEvent("A", {{"A", "1"}});
    fan.SendEvent("B", {{"B", "2"}});
    EXPECT_EQ(recorder.size(), 2u);
    int warnings = 0;
    for (const auto& l : engine::Log::Lines(before))
        if (l.level == engine::LogLevel::Warning && l.text.find("[attribution]") == 0) ++warnings;
    EXPECT_EQ(warnings, 1);
    engine::Log::SetEcho(true);
    fs::remove_all(root);
}

TEST(EventLog, FullDiskStopsTheLogWithOneWarning) {
    // On Linux this device opens normally but fails writes with a no-space error, so the failure
    // shows up in SendEvent and not at opening.
    if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
    engine::Log::SetEcho(false);
    const size_t before = engine::Log::Count();
    services::EventLog log("/dev/full");
    ASSERT_TRUE(log.isOpen());
    log.SendEvent("A", {{"A", "1"}});
    // With the log already stopped by the first failure, this event must not add a second warning.
    log.SendEvent("B", {{"B", "2"}});
    EXPECT_FALSE(log.isOpen());
    int warnings = 0;
    for (const auto& l : engine::Log::Lines(before))
        if (l.level == engine::LogLevel::Warning && l.text.find("[attribution]") == 0) ++warnings;
    EXPECT_EQ(warnings, 1);
    engine::Log::SetEcho(true);
}

}  // namespace
