// The engine's debug log. Every line is kept in memory (automation reads it back), echoed to stderr,
// and, when a file sink is set (window mode), appended to <data root>/log.txt.
// Lines are tagged by their writer: Log::Warning("storage", "...") reads "[storage] ...".
#pragma once

#include <cstdio>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning };

struct LogLine {
    LogLevel level;
    std::string text;
};

class Log {
public:
    static void Info(std::string_view text);
    static void Warning(std::string_view text);
    static void Info(std::string_view tag, std::string_view text);
    static void Warning(std::string_view tag, std::string_view text);

    // Lines from index `since` on, copied under the lock (workers may log meanwhile).
    static std::vector<LogLine> Lines(size_t since = 0);
    static size_t Count();
    static void SetFile(const std::string& path);  // "" closes the file sink
    static void SetEcho(bool toStderr);           // tests may silence stderr
    static void Clear();                          // tests only

private:
    static void Write(LogLevel level, std::string text);
};

}  // namespace engine
