// Draw order. Everything drawn in world space is ordered by sorting layer (by the layer's order value),
// then sorting order, then z (larger z is further away, so it is drawn first), then creation (created
// later is drawn later, on top). Physics uses the same rule to pick the front-most collider of a point
// ("higher sorting layer, then higher sorting order, then smaller z, then created later").
//
// Sorting layers are a project setting: names with an order value. "Default" is 0; the table below holds
// the layers the scenes use and can be extended at start-up. An unknown name sorts as "Default" and logs
// one warning per name.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <unordered_set>

namespace engine {

class GameObject;
class Runtime;

// The project's sorting layers. Process-wide configuration, read on the main thread.
class SortingLayers {
public:
    // The built-in table: "Background" -100, "Default" 0, "PetForward" 10, "PetBack" 20, "Foreground" 50,
    // "Effects" 60, "UI" 100. The pet yard puts the pet standing higher on screen (further into the yard)
    // on "PetForward", so that layer draws behind "PetBack".
    static SortingLayers& Instance();

    void Set(const std::string& name, int order);
    bool Has(const std::string& name) const { return orders_.count(name) != 0; }
    int OrderOf(const std::string& name);  // unknown: 0, with a warning once

private:
    SortingLayers();
    std::unordered_map<std::string, int> orders_;
    std::unordered_set<std::string> warned_;
};

struct SortKey {
    int layer = 0;        // the sorting layer's order value
    int order = 0;        // sorting order
    float z = 0;          // world z
    uint64_t seq = 0;     // object creation sequence
    int sub = 0;          // component index within the object (two drawables on one object)
};

// True when `a` is drawn before (behind) `b`.
inline bool DrawsBefore(const SortKey& a, const SortKey& b) {
    if (a.layer != b.layer) return a.layer < b.layer;
    if (a.order != b.order) return a.order < b.order;
    if (a.z != b.z) return a.z > b.z;
    if (a.seq != b.seq) return a.seq < b.seq;
    return a.sub < b.sub;
}

// The key of an object's first drawable component (sprite, text, particles ...). An object that draws
// nothing gets layer "Default", order 0, its own z and creation sequence.
SortKey SortKeyOf(const GameObject& obj);

// True when `a` is drawn in front of `b`: the comparator physics takes for "front-most" point queries.
bool DrawnInFront(const GameObject& a, const GameObject& b);

}  // namespace engine
