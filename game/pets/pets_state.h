// What the pet yard keeps as static for the life of the process: the running controller. A service of
// the engine runtime, so a test or an automation restart starts without one.
#pragma once

#include "engine/core/object.h"
#include "engine/core/runtime.h"

namespace game {

class PetManager;

struct PetsState : engine::Service {
    explicit PetsState(engine::Runtime&) {}
    engine::Ref<PetManager> manager;
};

}  // namespace game
