// Small value types of the tween module: loop kinds, rotation modes, ids and the raw handle.
#pragma once

#include <cstdint>
#include <string>
#include <variant>

namespace engine {

enum class LoopType {
    Restart,      // every loop starts again from the start value
    Yoyo,         // every other loop plays backwards (there and back again)
    Incremental,  // every loop continues from where the last ended (a tween of +1 walks 1, 2, 3 ...)
};

enum class RotateMode {
    Fast,           // the shortest way round: the end angle is reached by at most 180 degrees of turn
    FastBeyond360,  // the numbers as given: 0 -> 720 turns twice
};

// The transform properties the named tweens drive (world or local position, local scale, world or
// local rotation about z).
enum class TransformProperty { None, Position, LocalPosition, LocalScale, Rotation, LocalRotation };

// A tween's id: none, an integer or a text (the draggable tools use their object's name).
class TweenKey {
public:
    TweenKey() = default;
    TweenKey(int v) : v_(int64_t(v)) {}            // NOLINT: implicit, ids read like plain values
    TweenKey(int64_t v) : v_(v) {}                 // NOLINT
    TweenKey(std::string v) : v_(std::move(v)) {}  // NOLINT
    TweenKey(const char* v) : v_(std::string(v)) {}  // NOLINT
    bool IsNone() const { return std::holds_alternative<std::monostate>(v_); }
    bool operator==(const TweenKey&) const = default;
    std::string ToString() const;

private:
    std::variant<std::monostate, int64_t, std::string> v_;
};

// The raw reference a Tween / Sequence handle carries: a slot, its generation and the service's serial
// (a handle kept past its runtime then reaches nothing).
struct TweenRef {
    uint32_t index = 0;
    uint32_t generation = 0;
    uint32_t service = 0;
    constexpr bool IsNull() const { return generation == 0; }
};

}  // namespace engine
