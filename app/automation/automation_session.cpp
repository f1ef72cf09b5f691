// The dispatcher: parse, look up, run, and wrap every outcome into exactly one reply object.
#include "app/automation/automation_session.h"

#include <algorithm>
#include <cassert>

#include "app/cli.h"
#include "engine/core/log.h"

namespace app {

// ---- command table -----------------------------------------------------------------------------------

void CommandTable::Add(const std::string& name, CommandHandler handler) {
    // A second handler for the same name stops a build with asserts; with asserts compiled out,
    // the later handler replaces the earlier one.
    assert(!handlers_.count(name) && "automation command registered twice");
    // Together with the check in AddUnavailable, this keeps a name out of both maps at once: a
    // real handler wins whichever of the two calls comes first.
    unavailable_.erase(name);
    handlers_[name] = std::move(handler);
}

void CommandTable::AddUnavailable(const std::string& name, const std::string& subsystem) {
    if (!handlers_.count(name)) unavailable_[name] = subsystem;
}

// The pointer leads into the map's own node, so it stays valid while further names are added;
// nullptr means no handler has that name.
const CommandHandler* CommandTable::Find(const std::string& name) const {
    auto it = handlers_.find(name);
    return it == handlers_.end() ? nullptr : &it->second;
}

const std::string* CommandTable::UnavailableSubsystem(const std::string& name) const {
    auto it = unavailable_.find(name);
    return it == unavailable_.end() ? nullptr : &it->second;
}

// The order comes from std::map, which iterates its keys sorted, so no sort is needed here.
std::vector<std::string> CommandTable::AvailableNames() const {
    std::vector<std::string> out;
    for (auto& [name, h] : handlers_) out.push_back(name);
    return out;
}

// ---- session -----------------------------------------------------------------------------------------

SessionConfig AutomationConfig(const engine::DataPaths& paths) {
    SessionConfig c;
    c.paths = paths;
    c.sound = SoundOutput::Recording;
    c.ads = AdsBackend::Scripted;
    // Starts from an empty settings value, whereas the automation mode in Main passes the settings
    // it has loaded.
    c.settings = content::Settings::ForAutomation({});
    return c;
}

std::string AutomationSession::GameVersion() { return kGameVersion; }

// The families receive just the table, not the session: a handler reaches the session through the
// CommandContext that Dispatch builds for each call. A name claimed by two families trips the
// assert in Add.
AutomationSession::AutomationSession(SessionConfig config)
    : session_(std::make_unique<Session>(std::move(config))) {
    RegisterTimeCommands(commands_);
    RegisterFindCommands(commands_);
    RegisterStateCommands(commands_);
    RegisterFileCommand(commands_);
    RegisterSeedCommands(commands_);
    RegisterWorldCommands(commands_);
}

AutomationSession::~AutomationSession() = default;

// Errors are caught at two levels. A line that cannot be parsed is answered here, while a failure
// after parsing becomes a reply inside Dispatch, where the command's id is still at hand.
std::string AutomationSession::Handle(std::string_view line) {
    Json reply;
    try {
        // The command-line header declares a ParseCommandLine too, for the argument vector; the
        // string_view argument selects the protocol's one.
        reply = Dispatch(ParseCommandLine(line));
    } catch (const CommandError& e) {  // the line itself was refused: there is no id to echo
        reply = {{"ok", false}, {"error", e.what()}, {"code", e.code()}};
    }
    return DumpReply(reply);
}

Json AutomationSession::HandleJson(const Json& cmd) {
    // Dispatch looks up keys such as "cmd" and "id", so anything but an object, for example [1,2],
    // is turned away first.
    if (!cmd.is_object())
        return {{"ok", false}, {"error", "a command must be a JSON object, not " + TypeOf(cmd)}, {"code", code::kBadJson}};
    return Dispatch(cmd);
}

// Looks the name up, lets the handler write into the reply, then stamps the outcome. Failures
// travel as exceptions: Fail leaves the handler at any depth, and the catch blocks turn it into
// the reply.
Json AutomationSession::Dispatch(const Json& cmd) {
    Json reply = Json::object();
    try {
        const Json* name = Arg(cmd, "cmd");
        if (!name) Fail(code::kBadArgument, "missing \"cmd\": every command names itself, e.g. {\"cmd\":\"hello\"}");
        if (!name->is_string()) Fail(code::kBadArgument, "\"cmd\" must be a text, not " + TypeOf(*name));
        const std::string n = name->get<std::string>();
        // Asked before Find so that a protocol command lacking its subsystem gets not_available
        // and the subsystem's name, rather than unknown_command.
        if (const std::string* subsystem = commands_.UnavailableSubsystem(n))
            Fail(code::kNotAvailable, "'" + n + "' is not available in this build (it needs " + *subsystem + ")");
        const CommandHandler* handler = commands_.Find(n);
        if (!handler) Fail(code::kUnknownCommand, "unknown command '" + n + "' (hello lists the commands)");
        CommandContext ctx{*this, *session_, cmd, reply};
        (*handler)(ctx);
        // Set after the handler returns, so a handler that throws never leaves an ok:true behind.
        reply["ok"] = true;
    } catch (const CommandError& e) {
        // Whatever the handler had already written is dropped; just the error's own extra fields
        // survive. The three standard keys are written after them, so an extra field named "ok" or
        // "code" cannot replace the real one.
        reply = e.extra().is_object() ? e.extra() : Json::object();
        reply["ok"] = false;
        reply["error"] = e.what();
        reply["code"] = e.code();
    } catch (const std::exception& e) {
        // A fault inside the game while a command ran: report it and go on, as the protocol promises.
        engine::Log::Warning("automation", std::string("command failed: ") + e.what());
        reply = {{"ok", false}, {"error", std::string("the game failed while running the command: ") + e.what()},
                 {"code", code::kFailed}};
    }
    // Echoed last because both catch blocks replace the whole reply; an id set earlier would be
    // lost on failure.
    if (const Json* id = Arg(cmd, "id")) reply["id"] = *id;
    return reply;
}

}  // namespace app
