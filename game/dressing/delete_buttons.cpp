/*
 * Handles the wardrobe's delete and category clicks and marks the open category. Each button hooks
 * its OnClick to the engine button in Start. The delete buttons pass their slot to the player or
 * the hand, while a category button switches objects on and off. CategoryHighlight reads that
 * active state each frame, so it needs no call from the buttons.
 */
#include "game/dressing/delete_buttons.h"

#include "engine/audio/audio.h"
#include "engine/ui/ui.h"
#include "game/dressing/dressing_manager.h"
#include "game/dressing/hand.h"
#include "game/dressing/player.h"

namespace game {

namespace {
// Needs an engine button on the same object; without one nothing is hooked up. The behaviour is
// passed along as the listener's owner.
void Wire(engine::Behaviour& self, std::function<void()> fn) {
    if (auto* b = self.gameObject().GetComponent<engine::Button>()) b->onClick.AddListener(self, std::move(fn));
}
}  // namespace

DeleteButton::DeleteButton() {
    FieldGetter("part", [this] { return engine::Json(int32_t(part)); });
}

void DeleteButton::Start() {
    Wire(*this, [this] { OnClick(); });
}

void DeleteButton::OnClick() {
    DressingManager* m = DressingManager::instance();
    // Leaving here also skips the click sound, so a click that removes nothing stays silent.
    if (!m) return;
    m->player->unDress(part);
    runtime().Get<engine::Audio>().Play("Effects", "click");
}

NailDelelteButton::NailDelelteButton() {
    FieldGetter("part", [this] { return engine::Json(int32_t(part)); });
}

void NailDelelteButton::Start() {
    Wire(*this, [this] { OnClick(); });
}

void NailDelelteButton::OnClick() {
    Hand* hand = Hand::Instance();
    if (!hand) return;
    hand->unDress(part);
    runtime().Get<engine::Audio>().Play("Effects", "click");
}

CategoryButton::CategoryButton() {
    Field("targetCategory", &targetCategory);
    Field("Rect", &Rect);
}

void CategoryButton::Start() {
    Wire(*this, [this] { OnClick(); });
}

void CategoryButton::OnClick() {
    if (!targetCategory) return;
    // The target is among its parent's children, so it goes off with them and must be switched on
    // afterwards. A target without a parent is just switched on.
    if (engine::Transform* parent = targetCategory->transform.parent())
        for (engine::Transform* child : parent->children()) child->gameObject().SetActive(false);
    targetCategory->SetActive(true);
    if (Rect) Rect->SetContent(engine::RectOf(*targetCategory));
    runtime().Get<engine::Audio>().Play("Effects", "click");
}

}  // namespace game

namespace game {

CategoryHighlight::CategoryHighlight() {
    Field("tabs", &tabs);
    Field("ring", &ring);
}

// The first tab in list order whose category is on gets the ring, and the search stops there.
void CategoryHighlight::LateUpdate() {
    if (!ring) return;
    for (CategoryButton* tab : tabs) {
        // Tests the category's own switch, the one CategoryButton sets, whatever the state of its
        // parents.
        if (!tab || !tab->targetCategory || !tab->targetCategory->activeSelf()) continue;
        // The tab's middle, whatever its pivot.
        engine::Vec3 at = tab->transform().position();
        if (auto* rect = engine::RectOf(tab->gameObject())) {
            const engine::Rect r = rect->WorldRect();
            // A rectangle at x 100, y 20 that is 60 wide and 40 high puts the ring at (130, 40).
            at = {r.x + r.w / 2, r.y + r.h / 2, at.z};
        }
        ring->transform.SetPosition(at);
        ring->SetActive(true);
        return;
    }
    // Reached when no listed tab has its category on, so the ring does not linger on an old tab.
    ring->SetActive(false);
}

}  // namespace game
