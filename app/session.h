// Session: one running game, as a process holds it. It owns
//   - the process-lifetime recorders that outlive a `restart`: analytics events, sounds played, haptic
//     ticks (the debug log is process-wide in engine::Log already);
//   - one run: the preferences store, the engine Runtime, and through it the game's per-run process state
//     (game::Process and the other runtime services: save record owner, ad slots, singletons ...).
// Restart ends the run as an app kill would (the runtime and every per-run object are destroyed, the
// preferences store is closed) and starts a new one in the same data root: fresh process state, stored
// data kept, scene 0 on its first start. The wall clock is the outside world's and carries over.
//
// The window, the headless runner and the automation server all run a Session; tests make their own.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "content/settings.h"
#include "engine/core/runtime.h"
#include "engine/storage/storage.h"

#if GT_HAVE_SERVICES_ATTRIBUTION
#include "services/attribution/attribution.h"
#endif
#if GT_HAVE_SERVICES_HAPTICS
#include "services/haptics/haptics.h"
#endif

namespace engine {
struct SoundHistory;
namespace audio {
class SoundLibrary;
}
}  // namespace engine

namespace app {

enum class SoundOutput { Recording, Device };
enum class AdsBackend { Scripted, Simulator };

struct SessionConfig {
    engine::DataPaths paths;                 // must be Ensure()d by the caller
    int screenWidth = 1080, screenHeight = 1920;
    double dt = 1.0 / 60.0;
    uint64_t seed = 1;
    content::Settings settings;
    SoundOutput sound = SoundOutput::Recording;
    AdsBackend ads = AdsBackend::Scripted;
    // Await background scene preparation at the end of the frame that asked for it (headless and
    // automation runs: the same lines give the same frames). The window loads truly in the background.
    bool deterministicLoads = true;
    // 2026-01-01T12:00:00 local time at UTC+0, moving only with frames (automation's default).
    engine::Clock clock = engine::Clock::Manual(engine::Clock::TicksFromCivil({2026, 1, 1, 12, 0, 0}));
    // The build list; empty means content::BuildSceneList(). Tests put their own scenes here.
    std::function<std::vector<engine::SceneDef>()> scenes;
    int firstScene = 0;
    std::string contentDir;                  // the installed content folder ("" = the source tree's)
    // Called after the runtime and its services exist and before the first scene is built (tests).
    std::function<void(engine::Runtime&)> onRunStart;
    // The window also writes every analytics event to this JSON-lines file ("" = record only).
    std::string eventLogFile;
};

// What outlives a restart.
struct ProcessRecorders {
#if GT_HAVE_SERVICES_ATTRIBUTION
    services::EventRecorder events;
    std::unique_ptr<services::EventLog> eventLog;  // window mode
    services::EventFanout fanout;                  // events and eventLog, when there is a log
#endif
#if GT_HAVE_SERVICES_HAPTICS
    services::Haptics haptics;
#endif
    std::shared_ptr<engine::SoundHistory> sounds;
    std::shared_ptr<engine::audio::SoundLibrary> soundLibrary;  // recipes read once per process
};

class Session {
public:
    explicit Session(SessionConfig config);  // starts the first run
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    void Restart();

    engine::Runtime& runtime() { return *runtime_; }
    engine::Preferences& prefs() { return *prefs_; }
    const engine::DataPaths& paths() const { return config_.paths; }
    const SessionConfig& config() const { return config_; }
    ProcessRecorders& recorders() { return recorders_; }
    int runs() const { return runs_; }  // 1 for the first run, +1 per restart

    // The default installed content folder (the source tree's content/ in this build).
    static std::string DefaultContentDir();

private:
    void StartRun(const engine::Clock& clock);
    void EndRun();

    SessionConfig config_;
    ProcessRecorders recorders_;
    std::unique_ptr<engine::Preferences> prefs_;
    std::unique_ptr<engine::Runtime> runtime_;
    int runs_ = 0;
};

}  // namespace app
