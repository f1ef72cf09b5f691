// The layer name table (see layers.h).
#include "engine/physics/layers.h"

#include <array>

#include "engine/core/log.h"

namespace engine {

namespace {
// Keeps the layer names in one array indexed by layer number, which the name lookups, SetName and
// GetMask share. Names() fills it on first use, so a call during static initialisation still finds
// the built-in names. Nothing locks it, and a rename affects later lookups but not masks already
// built.
std::array<std::string, Layers::kCount>& Names() {
    static std::array<std::string, Layers::kCount> names = [] {
        std::array<std::string, Layers::kCount> n;
        n[0] = "Default";
        n[1] = "TransparentFX";
        n[2] = "Ignore Raycast";
        n[4] = "Water";
        n[5] = "UI";
        return n;
    }();
    return names;
}
bool IsBuiltIn(int layer) { return layer == 0 || layer == 1 || layer == 2 || layer == 4 || layer == 5; }
}  // namespace

int Layers::NameToLayer(std::string_view name) {
    // Unnamed slots hold empty strings, so without this an empty name would match the first
    // unnamed layer.
    if (name.empty()) return -1;
    const auto& n = Names();
    // SetName accepts a name already in use; the lowest layer with it wins here.
    for (int i = 0; i < kCount; ++i)
        if (n[size_t(i)] == name) return i;
    return -1;
}

std::string Layers::LayerToName(int layer) {
    if (layer < 0 || layer >= kCount) return "";
    return Names()[size_t(layer)];
}

void Layers::SetName(int layer, std::string name) {
    if (layer < 0 || layer >= kCount || IsBuiltIn(layer)) {
        Log::Warning("physics", "Layers::SetName: layer " + std::to_string(layer) + " cannot be named");
        return;
    }
    Names()[size_t(layer)] = std::move(name);
}

int Layers::GetMask(std::initializer_list<std::string_view> names) {
    int mask = 0;
    for (std::string_view name : names) {
        const int layer = NameToLayer(name);
        if (layer < 0) {
            Log::Warning("physics", "Layers::GetMask: no layer named '" + std::string(name) + "'");
            continue;
        }
        // The unsigned shift keeps layer 31 well defined. Layers 0 and 5 give 1 | 32 = 33.
        mask |= int(1u << unsigned(layer));
    }
    return mask;
}

}  // namespace engine
