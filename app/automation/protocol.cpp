// Line limits, reply dumping, float tidying and the argument readers of the automation protocol.
#include "app/automation/protocol.h"

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "engine/core/number_text.h"

namespace app {
namespace {

// Depth of [ and { outside strings, scanned before parsing: the parser itself would accept any depth,
// and a 1 MiB line of brackets must be refused cheaply, not built into a tree a million levels deep.
bool NestingWithin(std::string_view s, int limit) {
    int depth = 0;
    bool inString = false, escaped = false;
    for (char c : s) {
        // Brackets inside a text do not count: {"a":"[["} has depth 1. A backslash shields exactly
        // one following character, so an escaped quote does not end the string, while the quote
        // after an escaped backslash does.
        if (inString) {
            if (escaped) escaped = false;
            else if (c == '\\') escaped = true;
            else if (c == '"') inString = false;
            continue;
        }
        if (c == '"') inString = true;
        else if (c == '[' || c == '{') {
            // The limit itself is allowed: with 64, the 64th open bracket passes and the 65th ends
            // the scan at once.
            if (++depth > limit) return false;
        } else if (c == ']' || c == '}') {
            // Unmatched closers can take the depth below zero. That needs no check here, because
            // the parser rejects such a line afterwards.
            --depth;
        }
    }
    return true;
}

std::string ParserMessage(const std::string& what) {
    // "[json.exception.parse_error.101] parse error at line 1, column 2: ..." -> "parse error at ...".
    const size_t close = what.find("] ");
    // Skips the two characters of "] " as well. A message without that prefix is passed on whole.
    return close == std::string::npos ? what : what.substr(close + 2);
}

// Infinity equals its own floor, so the finiteness test is what keeps it from counting as whole.
bool IsWhole(double d) { return std::isfinite(d) && std::floor(d) == d; }

}  // namespace

// The checks run from cheap to costly: length, then nesting, then the parse itself. The parser
// therefore never sees a line that breaks either limit.
Json ParseCommandLine(std::string_view line) {
    if (line.size() > kMaxLineBytes)
        Fail(code::kBadJson, "the line is longer than 1 MiB (" + std::to_string(kMaxLineBytes) + " bytes)");
    if (!NestingWithin(line, kMaxNesting))
        Fail(code::kBadJson, "the line is nested deeper than " + std::to_string(kMaxNesting) + " levels");
    // The reader takes the last of two equal keys without a word, so {"cmd":"hello","cmd":"quit"} would quit:
    // a line whose meaning depends on which duplicate wins is refused. Each open object keeps its keys.
    std::vector<std::set<std::string>> keys;
    std::string duplicate;
    const Json::parser_callback_t noteKeys = [&](int, Json::parse_event_t event, Json& parsed) {
        // The key sets form a stack that follows the open objects, so only keys of the same object
        // are compared: {"a":{"a":1}} passes, {"a":1,"a":2} does not.
        if (event == Json::parse_event_t::object_start) {
            keys.emplace_back();
        } else if (event == Json::parse_event_t::object_end) {
            if (!keys.empty()) keys.pop_back();
        } else if (event == Json::parse_event_t::key && !keys.empty() && duplicate.empty()) {
            const std::string& k = parsed.get_ref<const std::string&>();
            // insert reports false when the key was already there. Only the first duplicate is
            // remembered, and parsing goes on; the failure is raised after the parse.
            if (!keys.back().insert(k).second) duplicate = k;
        }
        // False would make the parser drop the value; the callback only observes, so it keeps
        // everything.
        return true;
    };
    Json cmd;
    try {
        // parse_error derives from Json::exception, so its handler has to come first or the
        // general one would take syntax errors too.
        cmd = Json::parse(line.begin(), line.end(), noteKeys);
    } catch (const Json::parse_error& e) {
        Fail(code::kBadJson, "not JSON: " + ParserMessage(e.what()));
    } catch (const Json::exception& e) {
        // Out of range (1e400, a 400-digit integer) and any other refusal of the reader: still not a command.
        Fail(code::kBadJson, "a value the protocol cannot hold: " + ParserMessage(e.what()));
    }
    // Reached only when the whole line parsed, so a syntax error is reported in preference to a
    // duplicate key.
    if (!duplicate.empty()) {
        // The cut counts bytes and may split a multi-byte character; DumpReply replaces the broken
        // remainder.
        if (duplicate.size() > 80) duplicate = duplicate.substr(0, 80) + "...";
        Fail(code::kBadJson, "the key \"" + duplicate + "\" appears twice in one object");
    }
    // A bare number, text or array is valid JSON and gets this far, so the type needs its own
    // check.
    if (!cmd.is_object()) Fail(code::kBadJson, "a command must be a JSON object, not " + TypeOf(cmd));
    return cmd;
}

std::string DumpReply(const Json& reply) { return reply.dump(-1, ' ', false, Json::error_handler_t::replace); }

// Works in place and recurses through arrays and object values. The stored double
// 0.10000000149011612 survives the trip through float, so it becomes 0.1; a double 0.1 does not
// survive it and is left alone, as are integers.
void TidyFloats(Json& value) {
    if (value.is_number_float()) {
        const double d = value.get<double>();
        const float f = static_cast<float>(d);
        if (!std::isfinite(d) || static_cast<double>(f) != d) return;
        double shortest = 0;
        if (!engine::ParseDouble(engine::ShortestText(f), shortest)) return;
        value = shortest;
    } else if (value.is_structured()) {
        for (auto& child : value) TidyFloats(child);
    }
}

std::string TypeOf(const Json& v) {
    switch (v.type()) {
        case Json::value_t::null: return "null";
        case Json::value_t::boolean: return "a bool";
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned:
        case Json::value_t::number_float: return "a number";
        case Json::value_t::string: return "a text";
        case Json::value_t::array: return "an array";
        case Json::value_t::object: return "an object";
        default: return "an unsupported value";
    }
}

// The pointer refers into `cmd`, so it must not outlive it. A key holding null is present, not
// absent: the optional readers then fail on its type instead of returning nullopt.
const Json* Arg(const Json& cmd, const char* name) {
    auto it = cmd.find(name);
    return it == cmd.end() ? nullptr : &*it;
}

const Json& RequiredArg(const Json& cmd, const char* name) {
    const Json* v = Arg(cmd, name);
    if (!v) Fail(code::kBadArgument, std::string("missing argument \"") + name + "\"");
    return *v;
}

std::string TextArg(const Json& cmd, const char* name) {
    const Json& v = RequiredArg(cmd, name);
    if (!v.is_string()) Fail(code::kBadArgument, std::string("\"") + name + "\" must be a text, not " + TypeOf(v));
    return v.get<std::string>();
}

std::optional<std::string> OptTextArg(const Json& cmd, const char* name) {
    if (!Arg(cmd, name)) return std::nullopt;
    return TextArg(cmd, name);
}

double NumberArg(const Json& cmd, const char* name) {
    const Json& v = RequiredArg(cmd, name);
    if (!v.is_number()) Fail(code::kBadArgument, std::string("\"") + name + "\" must be a number, not " + TypeOf(v));
    const double d = v.get<double>();
    if (!std::isfinite(d)) Fail(code::kBadArgument, std::string("\"") + name + "\" must be a finite number");
    return d;
}

std::optional<double> OptNumberArg(const Json& cmd, const char* name) {
    if (!Arg(cmd, name)) return std::nullopt;
    return NumberArg(cmd, name);
}

bool BoolArg(const Json& cmd, const char* name) {
    const Json& v = RequiredArg(cmd, name);
    if (!v.is_boolean())
        Fail(code::kBadArgument, std::string("\"") + name + "\" must be true or false, not " + TypeOf(v));
    return v.get<bool>();
}

// The parser stores whole numbers in three ways, each with its own branch: 3 as unsigned, -3 as
// signed, 3.0 as a float. `max` is expected to be 0 or more, since the first branch converts it to
// unsigned.
int64_t IntArg(const Json& cmd, const char* name, int64_t min, int64_t max) {
    const Json& v = RequiredArg(cmd, name);
    const std::string range = " from " + std::to_string(min) + " to " + std::to_string(max);
    if (!v.is_number()) Fail(code::kBadArgument, std::string("\"") + name + "\" must be a whole number, not " + TypeOf(v));
    if (v.is_number_unsigned()) {
        const uint64_t u = v.get<uint64_t>();
        // Comparing as unsigned keeps values above the int64 range from wrapping to negatives.
        // `min` is converted only when positive: -5 would become 18446744073709551611 and refuse
        // every ordinary value.
        if (u > uint64_t(max) || (min > 0 && u < uint64_t(min))) Fail(code::kBadArgument, std::string("\"") + name + "\" must be" + range);
        return int64_t(u);
    }
    // is_number_integer is also true for unsigned values, so this branch must stay after the
    // unsigned one.
    if (v.is_number_integer()) {
        const int64_t i = v.get<int64_t>();
        if (i < min || i > max) Fail(code::kBadArgument, std::string("\"") + name + "\" must be" + range);
        return i;
    }
    const double d = v.get<double>();
    if (!IsWhole(d)) Fail(code::kBadArgument, std::string("\"") + name + "\" must be a whole number");
    // The range is tested while the value is still a double, because converting an out-of-range
    // double to int64_t is undefined.
    if (d < double(min) || d > double(max)) Fail(code::kBadArgument, std::string("\"") + name + "\" must be" + range);
    return int64_t(d);
}

std::optional<int64_t> OptIntArg(const Json& cmd, const char* name, int64_t min, int64_t max) {
    if (!Arg(cmd, name)) return std::nullopt;
    return IntArg(cmd, name, min, max);
}

}  // namespace app
