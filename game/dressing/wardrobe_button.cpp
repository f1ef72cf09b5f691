/*
 * Turns a press on a wardrobe button into wearing its item or into an offer to unlock it. Start
 * looks the item up in the record's unlockList and attaches the matching listeners: a click for a
 * locked item, a pointer-down for an owned one. An owned press runs through OnPress and the
 * delayed check to Wear, which drags a copy for clothes and dresses the hand at once for nails.
 * OnPurchased and UnlockWithVideo swap the listeners on the live button, so no reload is needed.
 */
#include "game/dressing/wardrobe_button.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/ui.h"
#include "game/behaviours/teach_view.h"
#include "game/dressing/cost_popup.h"
#include "game/dressing/dragged_object.h"
#include "game/dressing/dressing_manager.h"
#include "game/dressing/hand.h"
#include "game/kit/scratch_item.h"
#include "game/monetize/ad_manager.h"
#include "game/state/game_data_manager.h"

namespace game {

// ---- shared -----------------------------------------------------------------------------------------

WardrobeButton::WardrobeButton() { RegisterMethod("check", [this] { check(); }); }

void WardrobeButton::RegisterFields(const char* itemField) {
    FieldGetter(itemField, [this] {
        engine::GameObject* t = itemTemplate();
        return t ? engine::Json(t->name) : engine::Json(nullptr);
    });
    Field("hint", &hint);
    Field("cost", &cost);
    Field("moneyCount", &moneyCount);
    Field("posY", &posY);
    Field("isUp", &isUp);
    Field("isRV", &isRV);
}

std::string WardrobeButton::itemName() const {
    engine::GameObject* t = itemTemplate();
    return t ? t->name : std::string();
}

// Matches by exact name, so renaming a template object makes its item count as locked for records
// that hold the old name.
bool WardrobeButton::owned() const {
    const auto& list = GameDataManager::Instance().gameData.unlockList;
    return std::find(list.begin(), list.end(), itemName()) != list.end();
}

engine::Button* WardrobeButton::button() const { return gameObject().GetComponent<engine::Button>(); }

// With the button at -300 and the content at 0 this gives -300; once the content has moved to 50
// it gives -250. The content must be the button's direct parent for the scroll to count.
float WardrobeButton::ListY() const {
    float y = 0;
    if (auto* rect = engine::RectOf(gameObject())) y += rect->anchoredPosition().y;
    if (engine::Transform* parent = transform().parent())
        if (auto* content = engine::RectOf(parent->gameObject())) y += content->anchoredPosition().y;
    return y;
}

void WardrobeButton::Start() {
    // Runs before the locked or owned choice, so what a subclass attaches here is there in both
    // states.
    OnStartHook();
    if (moneyCount) moneyCount->text = std::to_string(cost);
    engine::Button* b = button();
    if (owned()) {
        if (hint) hint->SetActive(false);
        BadgeOff();
        addListener();
    } else if (b) {
        if (isRV)
            b->onClick.AddListener(*this, [this] { UnlockWithVideo(); });
        else
            b->onClick.AddListener(*this, [this] { OfferForCoins(); });
    }
}

void WardrobeButton::addListener() {
    if (engine::Button* b = button()) b->onPointerDown.AddListener(*this, [this] { OnPress(); });
}

void WardrobeButton::OnPress() {
    posY = ListY();
    // The call goes by name, so the string must match the one registered in the constructor.
    Invoke("check", kCheckDelay);
}

void WardrobeButton::check() {
    // From a posY of -300, a height of -301.5 differs by 1.5 and the item is worn; -302 differs by
    // exactly 2 and it is not.
    if (std::fabs(posY - ListY()) < kScrollTolerance && !isUp) Wear();
}

void WardrobeButton::BadgeOff() {
    // The badge is found by its position among the children, so their order matters; with fewer
    // than two children nothing is switched off.
    if (transform().childCount() > 1) transform().GetChild(1)->gameObject().SetActive(false);
}

// Changes only the button and does not write unlockList. The pointer-down listeners are cleared
// before addListener, since clearing them afterwards would remove the new press handler too, and a
// repeated call still leaves just one.
void WardrobeButton::OnPurchased() {
    engine::Button* b = button();
    if (!b) return;
    b->onPointerDown.RemoveAllListeners();
    if (hint) hint->SetActive(false);
    b->onClick.RemoveAllListeners();
    addListener();
    // The lock would otherwise stay on an item the player has just paid for, until the scene reloads.
    BadgeOff();
}

void WardrobeButton::UnlockWithVideo() {
    BadgeOff();
    GameData& d = GameDataManager::Instance().gameData;
    d.unlockList.push_back(itemName());
    GameDataManager::Instance().SaveGameData();
    if (engine::Button* b = button()) {
        // Without this a second click would push the name into unlockList again and ask for
        // another video.
        b->onClick.RemoveAllListeners();
        b->onPointerDown.AddListener(*this, [this] { OnPress(); });
    }
    runtime().Get<engine::Audio>().Play("Effects", "unlock-video");
    Monetize::AdManager::ShowRv();
}

// ---- clothes ----------------------------------------------------------------------------------------

void EndDressingTutorial() {
    GameData& d = GameDataManager::Instance().gameData;
    // The handler stays on the button, so this return keeps later presses from saving the record
    // again.
    if (d.isteach) return;
    d.isteach = true;
    GameDataManager::Instance().SaveGameData();
    if (TeachView* teach = TeachView::Instance()) teach->SetCanvasEnabled(false);
}

ClothesButton::ClothesButton() { RegisterFields("ClothesObject"); }

void ClothesButton::OnStartHook() {
    if (engine::Button* b = button()) b->onPointerDown.AddListener(*this, [] { EndDressingTutorial(); });
}

void ClothesButton::Wear() {
    if (!ClothesObject) return;
    engine::Vec3 world;
    // Without a pointer position there is nowhere to put the copy, so the press ends with nothing
    // made.
    if (!ScratchItem::PointerWorld(world)) return;
    world.z = 0;
    engine::GameObject& copy = CopyWardrobeItem(*ClothesObject, world);
    copy.layer = DressingManager::kDraggedLayer;
    // For a name containing "Hair" the direct children are moved to the dragged layer one by one
    // and their sorting orders are left alone. For other items the copy's own renderer is raised
    // instead.
    if (copy.name.find("Hair") != std::string::npos) {
        for (engine::Transform* child : copy.transform.children()) child->gameObject().layer = DressingManager::kDraggedLayer;
    } else if (auto* sr = copy.GetComponent<engine::SpriteRenderer>()) {
        sr->sortingOrder = DressingManager::kDraggedOrder;
    }
    // The finger now carries the item: the list must not scroll under it (the copy switches it back).
    if (DressingManager* m = DressingManager::instance()) m->ScrollRect->vertical = false;
    runtime().Get<engine::Audio>().Play("Effects", "pick-up");
}

void ClothesButton::OfferForCoins() {
    if (hint) hint->SetActive(true);
    engine::Popup* popup = runtime().Get<engine::UiManager>().ShowPopup("Cost");
    // The popup or its CostPopup may not be found, in which case no offer is filled in; a button
    // without an image passes an empty sprite.
    CostPopup* cp = popup ? popup->gameObject().GetComponentInChildren<CostPopup>(true) : nullptr;
    engine::UiImage* img = gameObject().GetComponent<engine::UiImage>();
    if (cp) cp->Reset(this, img ? img->sprite : engine::SpriteRef{}, cost, itemName());
}

// ---- nails ------------------------------------------------------------------------------------------

NailButton::NailButton() { RegisterFields("NailObject"); }

void NailButton::Wear() {
    Part part;
    Hand* hand = Hand::Instance();
    // `part` has no value until PartOf succeeds, so it is read only after this test.
    if (!hand || !PartOf(NailObject, part)) return;
    hand->Dress(NailObject->name, part);
}

void NailButton::OfferForCoins() {
    if (hint) hint->SetActive(true);
    engine::Popup* popup = runtime().Get<engine::UiManager>().ShowPopup("Cost");
    CostPopup* cp = popup ? popup->gameObject().GetComponentInChildren<CostPopup>(true) : nullptr;
    engine::UiImage* img = gameObject().GetComponent<engine::UiImage>();
    if (cp) cp->Reset(this, img ? img->sprite : engine::SpriteRef{}, cost, itemName());
}

}  // namespace game
