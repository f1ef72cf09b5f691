// The wardrobe's item buttons. Each stands for one item, the template it shows (its name is the item's
// name); ClothesButton items are dragged onto the girl, NailButton designs are worn by a press alone.
//
// Two states, chosen from the record's unlockList when the button starts:
//   - locked: a click opens the popup "Cost" (coins) or, with isRV, unlocks the item at once and asks for
//     a rewarded video (the item is owned whether or not a video shows);
//   - owned: a press records the button's height in the list (posY) and 0.2 s later `check` wears the
//     item, unless the list scrolled 2 units or more meanwhile (the player was scrolling, not choosing)
//     or isUp is set.
// A purchase moves a button from locked to owned without reloading; nothing moves it back. Once owned
// the lock badge (the button's child 1) and the hint are off.
//
// posY is measured in the list's viewport: the button's anchored height plus its content's, so a scroll
// of the list moves it (the button's own anchored position inside the content never changes).
//
// ClothesButton's every press, owned or locked, also ends the dressing tutorial for good.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/behaviour.h"

namespace engine {
class Button;
class GameObject;
class UiImage;
class UiText;
}  // namespace engine

namespace game {

class WardrobeButton : public engine::Behaviour {
public:
    engine::GameObject* hint = nullptr;
    int32_t cost = 0;
    engine::UiText* moneyCount = nullptr;
    float posY = 0;
    bool isUp = false;
    bool isRV = false;

    static constexpr float kCheckDelay = 0.2f;
    static constexpr float kScrollTolerance = 2.f;

    void Start() override;

    // Adds the press handler to the button's pointer-down event.
    void addListener();
    // The delayed press test; wears the item when the list held still.
    void check();

    // The item's template and name ("" without a template).
    virtual engine::GameObject* itemTemplate() const = 0;
    std::string itemName() const;
    bool owned() const;
    engine::Button* button() const;
    // The button's height in the list's viewport (see above).
    float ListY() const;

    // A purchase went through: from locked to owned.
    void OnPurchased();

protected:
    WardrobeButton();
    void RegisterFields(const char* itemField);
    virtual void OnStartHook() {}
    virtual void Wear() = 0;
    virtual void OfferForCoins() = 0;

private:
    void OnPress();
    void UnlockWithVideo();
    void BadgeOff();
};

class ClothesButton : public WardrobeButton {
public:
    engine::GameObject* ClothesObject = nullptr;

    ClothesButton();
    const char* TypeName() const override { return "ClothesButton"; }
    engine::GameObject* itemTemplate() const override { return ClothesObject; }

protected:
    void OnStartHook() override;
    void Wear() override;
    void OfferForCoins() override;
};

class NailButton : public WardrobeButton {
public:
    engine::GameObject* NailObject = nullptr;

    NailButton();
    const char* TypeName() const override { return "NailButton"; }
    engine::GameObject* itemTemplate() const override { return NailObject; }

protected:
    void Wear() override;
    void OfferForCoins() override;
};

// The tutorial handler of every clothes button: the first press ends the dressing tutorial for good.
void EndDressingTutorial();

}  // namespace game
