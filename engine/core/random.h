// The process's one seeded random source (--seed). Same seed, same sequence, on every machine:
// the generator is a fixed algorithm (SplitMix64 seeding xoshiro256**) and the range maps are our own,
// not std::uniform_*_distribution, whose output differs between standard libraries.
#pragma once

#include <cstdint>

namespace engine {

class Random {
public:
    explicit Random(uint64_t seed = 1) { Seed(seed); }
    void Seed(uint64_t seed);
    uint64_t NextU64();
    float Value();                       // [0, 1)
    int Range(int minInclusive, int maxExclusive);  // integer form: max excluded; min when max <= min
    float Range(float minInclusive, float maxInclusive);

private:
    uint64_t s_[4];
};

}  // namespace engine
