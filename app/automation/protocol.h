// The framing and error vocabulary of the automation protocol (app/README.md, "Automation"):
// one JSON object per input line, exactly one JSON object per reply line, `ok` on every reply, and on a
// failure `error` (what and why) and `code` (one of the codes below). Handlers report a failure by
// throwing CommandError; the session turns it into the reply, so a handler never writes half a reply.
#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace app {

using Json = nlohmann::json;

inline constexpr const char* kProtocolVersion = "1.2";
inline constexpr size_t kMaxLineBytes = size_t(1) << 20;   // 1 MiB
inline constexpr int kMaxNesting = 64;
inline constexpr int64_t kMaxFramesPerCall = 1'000'000;

namespace code {
inline constexpr const char* kBadJson = "bad_json";
inline constexpr const char* kUnknownCommand = "unknown_command";
inline constexpr const char* kBadArgument = "bad_argument";
inline constexpr const char* kNotFound = "not_found";
inline constexpr const char* kNotActionable = "not_actionable";
inline constexpr const char* kTimeout = "timeout";
inline constexpr const char* kNotAvailable = "not_available";
inline constexpr const char* kFailed = "failed";
}  // namespace code

// A failed command. `extra` members (an object) join the reply beside ok/error/code (wait_until's value).
class CommandError : public std::runtime_error {
public:
    CommandError(const char* code, std::string message, Json extra = Json::object())
        : std::runtime_error(message), code_(code), extra_(std::move(extra)) {}
    const char* code() const { return code_; }
    const Json& extra() const { return extra_; }

private:
    const char* code_;
    Json extra_;
};

[[noreturn]] inline void Fail(const char* code, std::string message, Json extra = Json::object()) {
    throw CommandError(code, std::move(message), std::move(extra));
}

// Parses one input line under the protocol's limits. Throws CommandError(bad_json) naming the problem:
// over 1 MiB, nested deeper than 64, not JSON (with the parser's position), not an object.
Json ParseCommandLine(std::string_view line);

// The reply text: one line, no raw control characters, invalid UTF-8 replaced (a log line or an object
// name may hold anything) so the client always gets valid JSON.
std::string DumpReply(const Json& reply);

// Rewrites every number that is exactly a 32-bit float as the shortest decimal of that float, so
// positions and colours read 0.1, not 0.10000000149011612. Doubles that are not floats are kept.
void TidyFloats(Json& value);

// ---- argument readers: a missing or ill-typed argument fails with bad_argument, naming it -----------

const Json* Arg(const Json& cmd, const char* name);  // null when absent
const Json& RequiredArg(const Json& cmd, const char* name);
std::string TextArg(const Json& cmd, const char* name);
std::optional<std::string> OptTextArg(const Json& cmd, const char* name);
double NumberArg(const Json& cmd, const char* name);
std::optional<double> OptNumberArg(const Json& cmd, const char* name);
bool BoolArg(const Json& cmd, const char* name);
// A whole number in [min, max] (a float with no fraction, such as 3.0, counts as whole).
int64_t IntArg(const Json& cmd, const char* name, int64_t min, int64_t max);
std::optional<int64_t> OptIntArg(const Json& cmd, const char* name, int64_t min, int64_t max);
// Describes a JSON value's type for messages ("a text", "an array" ...).
std::string TypeOf(const Json& v);

}  // namespace app
