// The save text reader's fuzz entry, shared by the libFuzzer target (clang, GT_FUZZ) and the corpus
// replay test that every build runs. It returns "" when every property held, else what broke.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace fuzz {

// Properties, for any bytes:
//  - reading never crashes or reads out of bounds (the sanitizers watch that);
//  - what reads (clean or repaired) writes as pure ASCII and reads back clean and equal;
//  - the threshold list reader holds the same round trip.
std::string CheckSaveText(const uint8_t* data, size_t size);

}  // namespace fuzz
