// Player: the dressed girl. She wears at most one item per slot; an item is a child of the slot's holder
// named after the item, and that same name is what the save record stores for the slot (outfit_items.h).
//
// Dress(item, part) hides what the slot wore, shows the new item, writes the name into the own field and
// the record, and saves at once. A suit is never worn with a top or a bottom: putting on a suit clears
// both, putting on a top or a bottom clears the suit. unDress(part) takes a slot off the same way (a top
// or a bottom takes a worn suit with it; a suit clears top and bottom). Initclothes (at start) shows what
// the record names, hiding nothing and saving nothing. Parts 7..9 are the hand's: on the girl they change
// no item, but Dress still saves and switches the holders on, as every dressing does.
//
// onDressed fires after every Dress with the item and the slot, so a scene can let her react; the model
// itself plays nothing.
#pragma once

#include <string>

#include "engine/core/behaviour.h"
#include "engine/ui/ui_event.h"
#include "game/dressing/my_enum.h"

namespace engine {
class GameObject;
}

namespace game {

class Player : public engine::Behaviour {
public:
    std::string 头发, 上衣, 下装, 鞋, 套装, 项链, 手链;
    engine::GameObject* 头发Transform = nullptr;
    engine::GameObject* 上衣Transform = nullptr;
    engine::GameObject* 下装Transform = nullptr;
    engine::GameObject* 鞋Transform = nullptr;
    engine::GameObject* 套装Transform = nullptr;
    engine::GameObject* 项链Transform = nullptr;
    engine::GameObject* 手链Transform = nullptr;

    engine::UiEvent<const std::string&, Part> onDressed;

    Player();
    const char* TypeName() const override { return "Player"; }
    void Start() override;

    void Dress(const std::string& itemName, Part part);
    void unDress(Part part);
    void Initclothes();

    // The own name field and the holder of a girl's slot (null for the hand's parts).
    std::string* NameOf(Part part);
    engine::GameObject* HolderOf(Part part) const;

private:
    void Hide(Part part);
    void SwitchOnHolders();
};

}  // namespace game
