// libFuzzer target for the automation protocol: each input is a block of command lines fed to one
// long-lived session (building a runtime per input would drown the fuzzer in start-up). Every line must
// give exactly one reply that parses as a JSON object with `ok`; anything else aborts.
//
// Frame counts are capped by the protocol at 10^6 per command; inputs that ask for that much are slow
// but finite, so run with -timeout generous enough (the default 1200 s is).
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "app/automation/automation_session.h"
#include "engine/core/log.h"

namespace {

app::AutomationSession& Session() {
    static std::unique_ptr<app::AutomationSession> session = [] {
        engine::Log::SetEcho(false);
        const auto root =
            std::filesystem::temp_directory_path() / ("glowtown-fuzz-" + std::to_string(getpid()));
        const engine::DataPaths paths = engine::DataPaths::FromRoot(root.string());
        std::string error;
        if (!paths.Ensure(&error)) {
            std::fprintf(stderr, "fuzz: %s\n", error.c_str());
            std::abort();
        }
        return std::make_unique<app::AutomationSession>(app::AutomationConfig(paths));
    }();
    return *session;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    app::AutomationSession& session = Session();
    const std::string text(reinterpret_cast<const char*>(data), size);
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        const std::string reply = session.Handle(std::string_view(text).substr(start, end - start));
        const app::Json r = app::Json::parse(reply, nullptr, false);
        if (r.is_discarded() || !r.is_object() || !r.contains("ok") ||
            reply.find('\n') != std::string::npos) {
            std::fprintf(stderr, "bad reply: %s\n", reply.c_str());
            std::abort();
        }
        start = end + 1;
    }
    return 0;
}
