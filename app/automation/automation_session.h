// AutomationSession: the automation protocol over a Session, one command line in, one reply line out.
// The stdin/stdout server (server.h) is a loop around Handle(); tests and the end-to-end driver call
// Handle() directly, so they exercise exactly what a client of the binary gets.
//
// Handle never throws and never returns anything but one JSON object: whatever goes wrong inside a
// command (bad input, a game error) becomes an ok:false reply and the game goes on.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/automation/protocol.h"
#include "app/session.h"
#include "engine/core/math.h"

namespace app {

class AutomationSession;

// What a command handler gets: the session, the parsed command and the reply to fill (ok is added).
struct CommandContext {
    AutomationSession& automation;
    Session& session;
    const Json& cmd;
    Json& reply;
    engine::Runtime& runtime() const { return session.runtime(); }
};

using CommandHandler = std::function<void(CommandContext&)>;

class CommandTable {
public:
    void Add(const std::string& name, CommandHandler handler);
    // A command of the protocol whose subsystem is not in this build: answers not_available.
    void AddUnavailable(const std::string& name, const std::string& subsystem);
    const CommandHandler* Find(const std::string& name) const;
    bool Knows(const std::string& name) const { return handlers_.count(name) || unavailable_.count(name); }
    const std::string* UnavailableSubsystem(const std::string& name) const;
    std::vector<std::string> AvailableNames() const;  // sorted

private:
    std::map<std::string, CommandHandler> handlers_;
    std::map<std::string, std::string> unavailable_;
};

class AutomationSession {
public:
    explicit AutomationSession(SessionConfig config);
    ~AutomationSession();

    // One command line (without its line end) -> one reply line (without its line end).
    std::string Handle(std::string_view line);
    // The same for an already parsed command (tests): the reply as JSON.
    Json HandleJson(const Json& cmd);

    bool quitRequested() const { return quit_; }
    void RequestQuit() { quit_ = true; }
    Session& session() { return *session_; }
    const CommandTable& commands() const { return commands_; }

    // The pointer as the protocol moved it last (release happens "where it is").
    engine::Vec2 pointer{0, 0};

    // The game's version text (hello).
    static std::string GameVersion();

private:
    Json Dispatch(const Json& cmd);

    std::unique_ptr<Session> session_;
    CommandTable commands_;
    bool quit_ = false;
};

// Command families, one file each (they register into the table).
void RegisterTimeCommands(CommandTable& table);     // step wait press move release tap drag tap_object wait_*
void RegisterFindCommands(CommandTable& table);     // find query
void RegisterStateCommands(CommandTable& table);    // state prefs log events sounds object_at
void RegisterFileCommand(CommandTable& table);      // file
void RegisterSeedCommands(CommandTable& table);     // record set mixer haptics screenshot
void RegisterWorldCommands(CommandTable& table);    // hello clock restart ads quit

// The automation defaults of a session (screen 1080 x 1920, dt 1/60, seed 1, recording sound, scripted
// ads, the manual clock at 2026-01-01T12:00:00) over `paths`.
SessionConfig AutomationConfig(const engine::DataPaths& paths);

}  // namespace app
