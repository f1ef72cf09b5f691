/*
 * Keeps three things in step for each slot of the girl: the own name field, the record's entry,
 * and which child of the slot's holder is shown. Dress and unDress go from the fields to the
 * figure and the record. Hide finds the item to switch off by the name still in the own field, so
 * it has to run before that field is rewritten. Initclothes goes the other way, from the record
 * into the fields and then onto the figure.
 */
#include "game/dressing/player.h"

#include "engine/core/object.h"
#include "game/dressing/outfit_items.h"
#include "game/state/game_data_manager.h"

namespace game {

namespace {
GameData& Record() { return GameDataManager::Instance().gameData; }
// Hide reads the own field and Initclothes reads the record, so a change to only one of them would
// leave the wrong item on, now or at the next start.
void SetBoth(std::string& own, Part part, const std::string& value) {
    own = value;
    *RecordSlot(Record(), part) = value;
}
}  // namespace

Player::Player() {
    Field("头发", &头发);
    Field("上衣", &上衣);
    Field("下装", &下装);
    Field("鞋", &鞋);
    Field("套装", &套装);
    Field("项链", &项链);
    Field("手链", &手链);
    Field("头发Transform", &头发Transform);
    Field("上衣Transform", &上衣Transform);
    Field("下装Transform", &下装Transform);
    Field("鞋Transform", &鞋Transform);
    Field("套装Transform", &套装Transform);
    Field("项链Transform", &项链Transform);
    Field("手链Transform", &手链Transform);
}

void Player::Start() { Initclothes(); }

std::string* Player::NameOf(Part part) {
    switch (part) {
        case Part::头发: return &头发;
        case Part::上衣: return &上衣;
        case Part::下装: return &下装;
        case Part::鞋: return &鞋;
        case Part::套装: return &套装;
        case Part::项链: return &项链;
        case Part::手链: return &手链;
        default: return nullptr;
    }
}

engine::GameObject* Player::HolderOf(Part part) const {
    switch (part) {
        case Part::头发: return 头发Transform;
        case Part::上衣: return 上衣Transform;
        case Part::下装: return 下装Transform;
        case Part::鞋: return 鞋Transform;
        case Part::套装: return 套装Transform;
        case Part::项链: return 项链Transform;
        case Part::手链: return 手链Transform;
        default: return nullptr;
    }
}

// NameOf's result is used without a test, so only the girl's seven slots may be passed; a hand
// part would give null here.
void Player::Hide(Part part) { ShowOutfitItem(HolderOf(part), *NameOf(part), false); }

void Player::SwitchOnHolders() {
    gameObject().SetActive(true);
    for (int i = 0; i < kBodyPartCount; ++i)
        if (engine::GameObject* h = HolderOf(Part(i))) h->SetActive(true);
}

void Player::Dress(const std::string& itemName, Part part) {
    switch (part) {
        case Part::头发:
        case Part::鞋:
        case Part::项链:
        case Part::手链:
            // Dressing the item already worn hides it and then shows it again, so it stays on.
            Hide(part);
            ShowOutfitItem(HolderOf(part), itemName, true);
            SetBoth(*NameOf(part), part, itemName);
            break;
        case Part::上衣:
        case Part::下装:
            Hide(Part::套装);
            Hide(part);
            // With suit "S" on, putting on top "T" hides "S", empties the suit's name and stores
            // "T" for the top. The bottom's name is not touched here, because the suit emptied it
            // when it was put on.
            SetBoth(套装, Part::套装, "");
            SetBoth(*NameOf(part), part, itemName);
            ShowOutfitItem(HolderOf(part), itemName, true);
            break;
        case Part::套装:
            Hide(Part::套装);
            Hide(Part::下装);
            Hide(Part::上衣);
            ShowOutfitItem(套装Transform, itemName, true);
            SetBoth(套装, Part::套装, itemName);
            SetBoth(上衣, Part::上衣, "");
            SetBoth(下装, Part::下装, "");
            break;
        default:
            break;
    }
    GameDataManager::Instance().SaveGameData();
    SwitchOnHolders();
    // Fired last, so a listener finds the record already saved and the holders switched on.
    onDressed.Invoke(itemName, part);
}

void Player::unDress(Part part) {
    switch (part) {
        case Part::头发:
        case Part::鞋:
        case Part::项链:
        case Part::手链:
            Hide(part);
            SetBoth(*NameOf(part), part, "");
            break;
        case Part::上衣:
        case Part::下装:
            Hide(Part::套装);
            Hide(part);
            SetBoth(套装, Part::套装, "");
            SetBoth(*NameOf(part), part, "");
            break;
        case Part::套装:
            Hide(Part::下装);
            Hide(Part::上衣);
            Hide(Part::套装);
            SetBoth(套装, Part::套装, "");
            SetBoth(上衣, Part::上衣, "");
            SetBoth(下装, Part::下装, "");
            break;
        default:
            break;
    }
    GameDataManager::Instance().SaveGameData();
    // Unlike Dress, this switches on only the Player's own object, leaves the holders as they are
    // and fires no event.
    gameObject().SetActive(true);
}

void Player::Initclothes() {
    GameData& d = Record();
    // Relies on the first kBodyPartCount values of Part being the girl's slots, since both
    // pointers are used without a test.
    for (int i = 0; i < kBodyPartCount; ++i) *NameOf(Part(i)) = TextOf(*RecordSlot(d, Part(i)));
    for (Part p : {Part::头发, Part::上衣, Part::下装, Part::鞋, Part::项链, Part::手链, Part::套装})
        ShowOutfitItem(HolderOf(p), *NameOf(p), true);
}

}  // namespace game
