// CostPopup: the behaviour of the popup "Cost", the offer of one locked item for coins. A wardrobe
// button opens the popup and calls Reset with itself, its picture, the price and the item's name.
//
// Buy: with more coins than the price (strictly: exactly the price is not enough), in the dressing scene
// (index 3) for a clothes item or the manicure scene (index 1) for a nail design, it pays: the price is
// subtracted, the name appended to unlockList, the record saved at once, and the button becomes owned.
//   - An offer pays once. After paying, the buy button does nothing more and the popup closes; an offer
//     of an item that is already owned pays nothing and only closes. (Without this a double tap paid
//     twice and listed the name twice.)
//   - A refusal is answered, never silent: the price shakes, a soft "not-enough" plays and the top bar's
//     add button ("+", addDiamond) pulses toward the coin offer. Nothing is paid or stored, and the
//     popup stays open for the player to cancel or fetch coins.
// A buy in any other scene does nothing. Cancel hides the popup.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/behaviour.h"
#include "engine/render/sprite.h"

namespace engine {
class Button;
class UiImage;
class UiText;
}  // namespace engine

namespace game {

class ClothesButton;
class NailButton;

class CostPopup : public engine::Behaviour {
public:
    engine::UiImage* PopupImage = nullptr;
    engine::UiText* PopupText = nullptr;
    engine::Button* CancelButton = nullptr;
    engine::Button* BuyButton = nullptr;
    int32_t myCost = 0;
    std::string ClothesName;
    game::ClothesButton* ClothesButton = nullptr;
    game::NailButton* NailButton = nullptr;

    static constexpr int kDressingScene = 3;
    static constexpr int kManicureScene = 1;
    static constexpr float kShakeSeconds = 0.4f;
    static constexpr float kPulseSeconds = 0.18f;

    CostPopup();
    const char* TypeName() const override { return "CostPopup"; }
    void Start() override;

    void Reset(game::ClothesButton* Caller, engine::SpriteRef sprite, int32_t cost, const std::string& clothName);
    void Reset(game::NailButton* Caller, engine::SpriteRef sprite, int32_t cost, const std::string& clothName);

    // The buy button's handler.
    void Buy();
    // True once this offer has paid (or found the item owned): the buy button is done.
    bool settled() const { return settled_; }

private:
    void SetOffer(engine::SpriteRef sprite, int32_t cost, const std::string& clothName);
    void Pay();
    void Refuse();
    void Close();
    bool settled_ = false;
};

}  // namespace game
