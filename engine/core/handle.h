// Generational handles: an index into the runtime's object table plus the generation it had when the
// handle was made. A handle whose object died fails the check instead of reaching freed memory.
// Zero generation means null.
#pragma once

#include <cstdint>
#include <functional>

namespace engine {

struct ObjectId {
    uint32_t index = 0;
    uint32_t generation = 0;
    constexpr bool IsNull() const { return generation == 0; }
    constexpr bool operator==(const ObjectId&) const = default;
};

}  // namespace engine

template <>
struct std::hash<engine::ObjectId> {
    size_t operator()(const engine::ObjectId& id) const noexcept {
        // Mixed in 64 bits: size_t is 32 bits wide in the browser build.
        return std::hash<uint64_t>{}((uint64_t(id.index) << 32) ^ id.generation);
    }
};
