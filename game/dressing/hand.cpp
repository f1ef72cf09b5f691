/*
 * Keeps three nail groups in step across the holder's visible child, the name held here and the
 * save record. Both NameOf and HolderOf answer null for the girl's parts, which is how Dress and
 * unDress skip them.
 */
#include "game/dressing/hand.h"

#include "engine/core/object.h"
#include "game/dressing/outfit_items.h"
#include "game/state/game_data_manager.h"

namespace game {

Hand::Hand() {
    Field("美甲allTransForm", &美甲allTransForm);
    Field("美甲135TransForm", &美甲135TransForm);
    Field("美甲24TransForm", &美甲24TransForm);
    Field("美甲all", &美甲all);
    Field("美甲135", &美甲135);
    Field("美甲24", &美甲24);
}

void Hand::Start() { Initnail(); }

std::string* Hand::NameOf(Part part) {
    switch (part) {
        case Part::美甲all: return &美甲all;
        case Part::美甲135: return &美甲135;
        case Part::美甲24: return &美甲24;
        default: return nullptr;
    }
}

engine::GameObject* Hand::HolderOf(Part part) const {
    switch (part) {
        case Part::美甲all: return 美甲allTransForm;
        case Part::美甲135: return 美甲135TransForm;
        case Part::美甲24: return 美甲24TransForm;
        default: return nullptr;
    }
}

// The old design is hidden before the new one is shown, so dressing the same name again leaves it
// on.
void Hand::Dress(const std::string& itemName, Part part) {
    if (std::string* own = NameOf(part)) {
        ShowOutfitItem(HolderOf(part), *own, false);
        ShowOutfitItem(HolderOf(part), itemName, true);
        *own = itemName;
        *RecordSlot(GameDataManager::Instance().gameData, part) = itemName;
    }
    // Outside the if: a part that is no nail group changes no name, yet still saves and switches
    // the hand on.
    GameDataManager::Instance().SaveGameData();
    gameObject().SetActive(true);
    // A design switched on under an inactive holder would stay invisible, so the holders are
    // switched on too.
    for (Part p : {Part::美甲all, Part::美甲135, Part::美甲24})
        if (engine::GameObject* h = HolderOf(p)) h->SetActive(true);
}

void Hand::unDress(Part part) {
    if (std::string* own = NameOf(part)) {
        ShowOutfitItem(HolderOf(part), *own, false);
        own->clear();
        *RecordSlot(GameDataManager::Instance().gameData, part) = "";
    }
    GameDataManager::Instance().SaveGameData();
    gameObject().SetActive(true);
}

void Hand::Initnail() {
    GameData& d = GameDataManager::Instance().gameData;
    // These three parts have a name and a record slot, so neither dereference meets null. Nothing
    // is hidden here: a design already on in the scene stays on.
    for (Part p : {Part::美甲all, Part::美甲135, Part::美甲24}) {
        *NameOf(p) = TextOf(*RecordSlot(d, p));
        ShowOutfitItem(HolderOf(p), *NameOf(p), true);
    }
}

}  // namespace game
