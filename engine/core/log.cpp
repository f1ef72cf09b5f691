/*
 * Turns each message into a line and passes it to Write, which prints it to stderr, appends it to
 * an optional file and keeps it in memory. The tagged overloads build "[tag] text" first and then
 * take the same route. One mutex covers both sinks and the stored lines, so a change of sink or a
 * Clear falls between two messages and not inside one.
 */
#include "engine/core/log.h"

namespace engine {
namespace {
// The log is deliberately process-wide: worker threads (art, sound) log too, and its lines
// outlive a game restart, as the automation protocol requires.
struct LogState {
    std::mutex mutex;
    std::vector<LogLine> lines;
    FILE* file = nullptr;
    bool echo = true;
};
LogState& State() {
    static LogState s;
    return s;
}
}  // namespace

void Log::Info(std::string_view text) { Write(LogLevel::Info, std::string(text)); }
void Log::Warning(std::string_view text) { Write(LogLevel::Warning, std::string(text)); }
namespace {
std::string Tagged(std::string_view tag, std::string_view text) {
    std::string s;
    // The extra 3 are '[', ']' and the space: "art" with "ok" needs 3 + 2 + 3 = 8 characters.
    s.reserve(tag.size() + text.size() + 3);
    s.append(1, '[').append(tag).append("] ").append(text);
    return s;
}
}  // namespace

void Log::Info(std::string_view tag, std::string_view text) { Write(LogLevel::Info, Tagged(tag, text)); }
void Log::Warning(std::string_view tag, std::string_view text) { Write(LogLevel::Warning, Tagged(tag, text)); }

void Log::Write(LogLevel level, std::string text) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    const char* prefix = level == LogLevel::Warning ? "warning: " : "";
    if (s.echo) std::fprintf(stderr, "%s%s\n", prefix, text.c_str());
    if (s.file) {
        std::fprintf(s.file, "%s%s\n", prefix, text.c_str());
        std::fflush(s.file);
    }
    // Moving comes last because the prints above still read text; the prefix is not stored, as the
    // level carries it.
    s.lines.push_back({level, std::move(text)});
}

std::vector<LogLine> Log::Lines(size_t since) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    if (since >= s.lines.size()) return {};
    return {s.lines.begin() + static_cast<long>(since), s.lines.end()};
}

size_t Log::Count() {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    return s.lines.size();
}

void Log::SetFile(const std::string& path) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    if (s.file) std::fclose(s.file);
    // A failed open leaves null here, so Write just skips the file.
    s.file = path.empty() ? nullptr : std::fopen(path.c_str(), "a");
}

void Log::SetEcho(bool toStderr) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.echo = toStderr;
}

void Log::Clear() {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.lines.clear();
}

}  // namespace engine
