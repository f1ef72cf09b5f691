/*
 * Offers one locked item for coins and settles the purchase. Reset stores the offer and its
 * calling button, and Buy then closes an owned item's offer, refuses, or pays and tells the
 * button. The flag settled_ links these steps: a new offer clears it, and a finished one sets it
 * so that further clicks are ignored.
 */
#include "game/dressing/cost_popup.h"

#include <algorithm>

#include "engine/audio/audio.h"
#include "engine/tween/tweens.h"
#include "engine/ui/ui.h"
#include "game/dressing/wardrobe_button.h"
#include "game/state/game_data_manager.h"

namespace game {

namespace {
// Fixed ids let a new refusal find and end the animation of the previous one.
constexpr const char* kShakeId = "CostPopupShake";
constexpr const char* kPulseId = "CostPopupAddPulse";
}  // namespace

CostPopup::CostPopup() {
    Field("PopupImage", &PopupImage);
    Field("PopupText", &PopupText);
    Field("CancelButton", &CancelButton);
    Field("BuyButton", &BuyButton);
    Field("myCost", &myCost);
    Field("ClothesName", &ClothesName);
    FieldGetter("ClothesButton", [this] {
        return ClothesButton ? engine::Json(ClothesButton->gameObject().name) : engine::Json(nullptr);
    });
    FieldGetter("NailButton", [this] {
        return NailButton ? engine::Json(NailButton->gameObject().name) : engine::Json(nullptr);
    });
}

void CostPopup::Start() {
    if (CancelButton)
        CancelButton->onClick.AddListener(*this, [this] { runtime().Get<engine::UiManager>().HideVisiblePopup(); });
    if (BuyButton) BuyButton->onClick.AddListener(*this, [this] { Buy(); });
}

void CostPopup::SetOffer(engine::SpriteRef sprite, int32_t cost, const std::string& clothName) {
    if (PopupImage) PopupImage->sprite = std::move(sprite);
    if (PopupText) PopupText->text = std::to_string(cost);
    myCost = cost;
    ClothesName = clothName;
    settled_ = false;
}

// Each Reset overload sets its own button pointer and leaves the other as it was; Buy chooses
// between them by scene.
void CostPopup::Reset(game::ClothesButton* Caller, engine::SpriteRef sprite, int32_t cost, const std::string& clothName) {
    SetOffer(std::move(sprite), cost, clothName);
    ClothesButton = Caller;
}

void CostPopup::Reset(game::NailButton* Caller, engine::SpriteRef sprite, int32_t cost, const std::string& clothName) {
    SetOffer(std::move(sprite), cost, clothName);
    NailButton = Caller;
}

void CostPopup::Buy() {
    if (settled_) return;
    GameData& d = GameDataManager::Instance().gameData;
    // Ownership is looked up by name in the saved record, before the price, so an owned item
    // closes the popup even when coins are short.
    if (std::find(d.unlockList.begin(), d.unlockList.end(), ClothesName) != d.unlockList.end()) {
        settled_ = true;
        Close();
        return;
    }
    // With a price of 100, 100 coins are refused and 101 are enough, leaving 1.
    const bool enough = d.diamond > myCost;
    const int scene = runtime().activeScene().buildIndex();
    WardrobeButton* caller = nullptr;
    if (scene == kDressingScene) caller = ClothesButton;
    else if (scene == kManicureScene) caller = NailButton;
    // Tested before the caller, so too few coins are answered in whatever scene is active. With
    // enough coins but no caller, nothing is paid.
    if (!enough) {
        Refuse();
        return;
    }
    if (!caller) return;
    // The record is changed and saved before the button is told, so OnPurchased already finds the
    // item in unlockList.
    Pay();
    caller->OnPurchased();
    settled_ = true;
    Close();
}

void CostPopup::Pay() {
    GameData& d = GameDataManager::Instance().gameData;
    d.diamond -= myCost;
    d.unlockList.push_back(ClothesName);
    GameDataManager::Instance().SaveGameData();
    runtime().Get<engine::Audio>().Play("Effects", "purchase");
}

void CostPopup::Refuse() {
    runtime().Get<engine::Audio>().Play("Effects", "not-enough");
    if (PopupText) {
        // A fresh shake from the resting place each time, so taps in a row never walk the price away.
        engine::GameObject& price = PopupText->gameObject();
        // Ending the old shake at its final step puts the price back at rest, so this must come
        // before the position is read below.
        engine::Tweens::Kill(engine::TweenKey(kShakeId), true);
        const engine::Vec3 rest = price.transform.localPosition;
        auto seq = engine::Tweens::NewSequence();
        // Five offsets and the return make six moves of about 0.067 s each.
        const float step = kShakeSeconds / 6;
        for (float dx : {-14.f, 14.f, -10.f, 10.f, -5.f})
            seq.Append(engine::Tweens::LocalMove(price, rest + engine::Vec3{dx, 0, 0}, step));
        seq.Append(engine::Tweens::LocalMove(price, rest, step));
        seq.SetId(kShakeId);
    }
    // The top bar's "+" leads to coins: it swells twice, then rests at its own size.
    if (engine::GameObject* add = runtime().Find("addDiamond")) {
        // As with the shake, the old pulse is finished first; a size read in mid-swell would
        // become the new resting size.
        engine::Tweens::Kill(engine::TweenKey(kPulseId), true);
        const engine::Vec3 rest = add->transform.localScale;
        auto seq = engine::Tweens::NewSequence();
        // Two rounds of swelling and shrinking at 0.18 s a step last 0.72 s.
        for (int i = 0; i < 2; ++i) {
            seq.Append(engine::Tweens::Scale(*add, rest * 1.3f, kPulseSeconds));
            seq.Append(engine::Tweens::Scale(*add, rest, kPulseSeconds));
        }
        seq.SetId(kPulseId);
    }
}

// Hides the popup that holds this object, and falls back to the visible one when no parent is a
// popup.
void CostPopup::Close() {
    if (auto* popup = gameObject().GetComponentInParent<engine::Popup>()) popup->Hide();
    else runtime().Get<engine::UiManager>().HideVisiblePopup();
}

}  // namespace game
