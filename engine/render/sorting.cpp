// Sorting layers and the draw-order key of an object.
#include "engine/render/sorting.h"

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/render/drawable.h"

namespace engine {

// Builds an object's draw-order key from its first drawable component, looking up that component's
// layer name in one process-wide table, and compares two keys to tell which object is in front.
SortingLayers::SortingLayers() {
    orders_ = {{"Background", -100}, {"Default", 0},   {"PetForward", 10}, {"PetBack", 20},
               {"Foreground", 50},   {"Effects", 60},  {"UI", 100}};
}

SortingLayers& SortingLayers::Instance() {
    // Configuration, not game state: the same table for every runtime of the process.
    static SortingLayers layers;
    return layers;
}

void SortingLayers::Set(const std::string& name, int order) { orders_[name] = order; }

int SortingLayers::OrderOf(const std::string& name) {
    auto it = orders_.find(name);
    if (it != orders_.end()) return it->second;
    // insert reports true only the first time a name is added, so repeated lookups stay quiet.
    if (warned_.insert(name).second)
        Log::Warning("render", "unknown sorting layer \"" + name + "\": drawn as \"Default\"");
    // A fixed 0, so changing "Default" through Set does not move unknown names.
    return 0;
}

SortKey SortKeyOf(const GameObject& obj) {
    SortKey key;
    key.z = obj.transform.position().z;
    key.seq = obj.creationSeq();
    int index = 0;
    for (auto& c : obj.components()) {
        if (auto* d = dynamic_cast<const Drawable*>(c.get())) {
            key.layer = SortingLayers::Instance().OrderOf(d->sortingLayerName);
            key.order = d->sortingOrder;
            key.sub = index;
            break;
        }
        // Counts non-drawables too: a drawable third in the list gets sub 2.
        ++index;
    }
    return key;
}

// Swapped arguments; equal keys give false.
bool DrawnInFront(const GameObject& a, const GameObject& b) { return DrawsBefore(SortKeyOf(b), SortKeyOf(a)); }

}  // namespace engine
