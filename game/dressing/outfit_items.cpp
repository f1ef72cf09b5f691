/*
 * Finds a holder's child by exact name and switches it, doing nothing when there is none.
 */
#include "game/dressing/outfit_items.h"

#include "engine/core/object.h"

namespace game {

engine::GameObject* OutfitItem(const engine::GameObject* holder, const std::string& name) {
    if (!holder || name.empty()) return nullptr;
    // Direct children only, first match wins. Destroyed ones are passed over so that a live
    // namesake can still be found.
    for (engine::Transform* child : holder->transform.children())
        if (child->gameObject().name == name && !child->gameObject().isDestroyed()) return &child->gameObject();
    return nullptr;
}

void ShowOutfitItem(const engine::GameObject* holder, const std::string& name, bool on) {
    if (engine::GameObject* item = OutfitItem(holder, name)) item->SetActive(on);
}

}  // namespace game
