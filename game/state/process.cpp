/*
 * Keeps the persistence layer's state as a service of the engine runtime. Install puts the
 * platform into that service and marks it installed; Current asserts this mark, so Install has to
 * run first. The owner of the save record is built when CreateGameDataManager is first called.
 */
#include "game/state/process.h"

#include <cassert>
#include <cstdio>
#include <cstdlib>

#include "game/state/game_data_manager.h"

namespace game {

Process::Process(engine::Runtime& runtime) : runtime_(runtime) {}
Process::~Process() = default;

Process& Process::Install(engine::Runtime& runtime, Platform platform) {
    Process& p = runtime.Get<Process>();
    assert(platform.prefs && "Process::Install: the platform needs a preferences store");
    p.platform_ = std::move(platform);
    p.installed_ = true;
    return p;
}

Process& Process::Current() {
    Process& p = engine::Runtime::Current().Get<Process>();
    assert(p.installed_ && "game::Process::Install(runtime, platform) must run before game state is used");
    return p;
}

bool Process::IsInstalled() {
    // Asking is allowed at any time: no runtime, no service or no platform yet gives false, not an
    // assertion.
    engine::Runtime* r = engine::Runtime::CurrentOrNull();
    if (!r) return false;
    const Process* p = r->TryGet<Process>();
    return p && p->installed_;
}

engine::Preferences& Process::prefs() const {
    if (!platform_.prefs) {
        // A programmer's mistake that would otherwise be a null dereference far from its cause.
        std::fprintf(stderr, "game::Process: no preferences store installed (call Process::Install first)\n");
        std::abort();
    }
    return *platform_.prefs;
}

GameDataManager& Process::CreateGameDataManager() {
    // The pointer is still null while the constructor runs, so loading code must not call back
    // into this method.
    if (!gameDataManager_) gameDataManager_ = std::make_unique<GameDataManager>(*this);
    return *gameDataManager_;
}

}  // namespace game
