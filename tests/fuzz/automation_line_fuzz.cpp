// libFuzzer target for the automation protocol's line reader and argument readers, without a game: built
// from app/automation/protocol.cpp and the JSON library alone, so it compiles in seconds and runs in every
// test command. Each input is a block of lines; for each line the reader must either give an object or
// refuse it with CommandError(bad_json), and the argument readers on every member must either give a value
// or refuse it with CommandError(bad_argument). Any other exception escaping, or a reply that is not one
// line of JSON, aborts. (The whole-game fuzzer, automation_fuzz.cpp, needs a clang build of every module.)
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>

#include "app/automation/protocol.h"

namespace {

[[noreturn]] void Broken(const std::string& what) {
    std::fprintf(stderr, "automation line property broken: %s\n", what.c_str());
    std::abort();
}

void CheckReply(const app::Json& reply) {
    const std::string text = app::DumpReply(reply);
    if (text.find('\n') != std::string::npos) Broken("a reply spans lines: " + text);
    const app::Json back = app::Json::parse(text, nullptr, false);
    if (back.is_discarded() || !back.is_object()) Broken("a reply is not a JSON object: " + text);
}

// Every reader on one member: a value or bad_argument, nothing else.
void ReadMember(const app::Json& cmd, const char* name) {
    using Reader = void (*)(const app::Json&, const char*);
    static const Reader readers[] = {
        [](const app::Json& c, const char* n) { (void)app::TextArg(c, n); },
        [](const app::Json& c, const char* n) { (void)app::NumberArg(c, n); },
        [](const app::Json& c, const char* n) { (void)app::BoolArg(c, n); },
        [](const app::Json& c, const char* n) { (void)app::IntArg(c, n, 0, 1'000'000); },
        [](const app::Json& c, const char* n) {
            (void)app::IntArg(c, n, std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::max());
        },
        [](const app::Json& c, const char* n) { (void)app::OptIntArg(c, n, -5, 5); },
    };
    for (Reader read : readers) {
        try {
            read(cmd, name);
        } catch (const app::CommandError& e) {
            if (std::strcmp(e.code(), app::code::kBadArgument) != 0)
                Broken(std::string("an argument reader failed with ") + e.code());
        }
    }
}

void CheckLine(std::string_view line) {
    app::Json cmd;
    try {
        cmd = app::ParseCommandLine(line);
    } catch (const app::CommandError& e) {
        if (std::strcmp(e.code(), app::code::kBadJson) != 0)
            Broken(std::string("the line reader failed with ") + e.code());
        CheckReply({{"ok", false}, {"error", e.what()}, {"code", e.code()}});
        return;
    }
    if (!cmd.is_object()) Broken("the line reader accepted a non-object");
    for (const auto& [key, value] : cmd.items()) ReadMember(cmd, key.c_str());
    app::Json reply = cmd;
    app::TidyFloats(reply);
    reply["ok"] = true;
    CheckReply(reply);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        CheckLine(text.substr(start, end - start));
        start = end + 1;
    }
    return 0;
}
