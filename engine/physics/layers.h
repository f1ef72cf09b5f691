// Object layers 0..31 and the layer masks ray casts filter by.
//
// A mask is an int with bit n set for layer n; -1 is every layer. "The default layers" of a ray cast
// are every layer but 2, "Ignore Raycast". The name table is project configuration, shared by every
// runtime of the process and read on the main thread: the built-in names below, plus whatever the
// content names at start-up (SetName).
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

class Layers {
public:
    static constexpr int kCount = 32;
    static constexpr int kDefault = 0;
    static constexpr int kTransparentFX = 1;
    static constexpr int kIgnoreRaycast = 2;
    static constexpr int kWater = 4;
    static constexpr int kUI = 5;
    static constexpr int kAllLayers = -1;
    static constexpr int kDefaultRaycastLayers = ~(1 << kIgnoreRaycast);

    // -1 for an unknown name (as the usual lookup does, so a mask built from it is empty).
    static int NameToLayer(std::string_view name);
    // "" for an unnamed or out-of-range layer.
    static std::string LayerToName(int layer);
    // Names layer 3 or 6..31 (the built-in ones keep their names); a bad index logs and does nothing.
    static void SetName(int layer, std::string name);
    // The mask of the named layers; unknown names log a warning and add nothing.
    static int GetMask(std::initializer_list<std::string_view> names);
    static constexpr bool InMask(int layer, int mask) {
        return layer >= 0 && layer < kCount && (unsigned(mask) >> unsigned(layer) & 1u) != 0;
    }
};

}  // namespace engine
