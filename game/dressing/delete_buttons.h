// The wardrobe's delete buttons and category buttons.
//
// DeleteButton: a click takes off what the girl wears in `part` (DressingManager::instance()->player).
// NailDelelteButton: a click takes off the hand's design in `part` (Hand::Instance()).
// CategoryButton: a click shows one category of the list: every child of targetCategory's parent goes
// off, targetCategory comes on and becomes the content of the scrolling list Rect (at its start).
// Each wires its own button when it starts; without a scene manager, hand or list a click does nothing.
#pragma once

#include <vector>

#include "engine/core/behaviour.h"
#include "game/dressing/my_enum.h"

namespace engine {
class Button;
class GameObject;
class ScrollList;
}  // namespace engine

namespace game {

class DeleteButton : public engine::Behaviour {
public:
    Part part = Part::头发;

    DeleteButton();
    const char* TypeName() const override { return "DeleteButton"; }
    void Start() override;
    void OnClick();
};

class NailDelelteButton : public engine::Behaviour {
public:
    Part part = Part::美甲all;

    NailDelelteButton();
    const char* TypeName() const override { return "NailDelelteButton"; }
    void Start() override;
    void OnClick();
};

class CategoryButton : public engine::Behaviour {
public:
    engine::GameObject* targetCategory = nullptr;
    engine::ScrollList* Rect = nullptr;

    CategoryButton();
    const char* TypeName() const override { return "CategoryButton"; }
    void Start() override;
    void OnClick();
};

}  // namespace game

namespace game {

// Shows which category the wardrobe list shows: the ring sits on the tab whose category is on.
class CategoryHighlight : public engine::Behaviour {
public:
    std::vector<CategoryButton*> tabs;
    engine::GameObject* ring = nullptr;

    CategoryHighlight();
    const char* TypeName() const override { return "CategoryHighlight"; }
    void LateUpdate() override;
};

}  // namespace game
