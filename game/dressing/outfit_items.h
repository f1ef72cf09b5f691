// The one rule by which the outfit model finds what to hide and show: the item named N in a slot is the
// direct child of the slot's holder whose object name is exactly N. The empty name stands for no item,
// and a name the holder has no child for is passed over: neither changes anything or complains, so a
// record naming an item this scene does not carry simply shows nothing in that slot.
#pragma once

#include <string>

namespace engine {
class GameObject;
}

namespace game {

// The holder's child named exactly `name`, or null (no holder, "" or no such child).
engine::GameObject* OutfitItem(const engine::GameObject* holder, const std::string& name);
// Switches that child on or off when there is one.
void ShowOutfitItem(const engine::GameObject* holder, const std::string& name, bool on);

}  // namespace game
