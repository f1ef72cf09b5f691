// The random source of idle life (blinks, the dogs' little acts, confetti): a stream of its own, seeded
// once from the runtime's seeded source (a copy of it, so drawing here never moves the game's own
// sequence). A run with --seed blinks at the same moments every time, and adding a blinking girl to a
// scene does not change what the game's own random draws give elsewhere (pet needs, story order ...).
#pragma once

#include "engine/core/random.h"
#include "engine/core/runtime.h"

namespace game {

class IdleRandom : public engine::Service {
public:
    explicit IdleRandom(engine::Runtime& rt) {
        engine::Random copy = rt.random;
        random.Seed(copy.NextU64() ^ 0x9e3779b97f4a7c15ull);
    }
    engine::Random random;
    static engine::Random& Of(engine::Runtime& rt) { return rt.Get<IdleRandom>().random; }
};

}  // namespace game
