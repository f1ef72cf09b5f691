/*
 * Holds the table of wearable items and dresses the girl's figure from it. DressRig turns a rig
 * into a mount and passes it to DressGirl, which fills in scale, art folder and sprite lookup,
 * then gives mount and table to game::DressFigure. The framing percentage ties the steps together:
 * the scene has to prepare the folder that ArtFolder names for that same framing. Without
 * GT_HAVE_GAME_DRESSING none of this is compiled.
 */
#include "content/scenes/wardrobe_catalogue.h"

#if GT_HAVE_GAME_DRESSING
#include "content/scenes/ui_kit.h"
#include "game/dressing/player.h"
#include "game/kit/character_rig.h"

namespace content::wardrobe {

// An entry gives the name, the slot, the pieces with the layer each is drawn on, the button
// picture, the price in coins and whether a video unlocks it. "Hair Bob" costs 60 coins, "Hair
// Ponytail" has price 0 and true, so it takes a video, and price 0 with false marks a starting
// item. The piece list may be empty, as for the first hair entry, or hold several, as for tops
// with two sleeves. Suits have no starting item.
const std::vector<game::WardrobeItem>& Catalogue() {
    using P = game::Part;
    using L = game::OutfitLayer;
    // In the list's order: each category shows its items top to bottom as they stand here.
    static const std::vector<game::WardrobeItem> kItems = {
        {"初始头发", P::头发, {}, "icon_hair_own", 0, false},
        {"Hair Bob", P::头发, {{"hair_bob_back", L::HairBack}, {"hair_bob_front", L::HairFront}}, "icon_hair_bob", 60, false},
        {"Hair Ponytail", P::头发, {{"hair_ponytail_back", L::HairBack}, {"hair_ponytail_front", L::HairFront}}, "icon_hair_ponytail", 0, true},
        {"Hair Buns", P::头发, {{"hair_buns_back", L::HairBack}, {"hair_buns_front", L::HairFront}}, "icon_hair_buns", 180, false},
        {"Hair Curls", P::头发, {{"hair_curls_back", L::HairBack}, {"hair_curls_front", L::HairFront}}, "icon_hair_curls", 0, true},
        {"初始上衣", P::上衣, {{"top_tee_sleeve_l", L::SleeveL}, {"top_tee_sleeve_r", L::SleeveR}, {"top_tee", L::Top}}, "icon_top_tee", 0, false},
        {"Top Stripes", P::上衣, {{"top_stripes_sleeve_l", L::SleeveL}, {"top_stripes_sleeve_r", L::SleeveR}, {"top_stripes", L::Top}}, "icon_top_stripes", 40, false},
        {"Top Hoodie", P::上衣, {{"top_hoodie_sleeve_l", L::SleeveL}, {"top_hoodie_sleeve_r", L::SleeveR}, {"top_hoodie", L::Top}}, "icon_top_hoodie", 80, false},
        {"Top Blouse", P::上衣, {{"top_blouse_sleeve_l", L::SleeveL}, {"top_blouse_sleeve_r", L::SleeveR}, {"top_blouse", L::Top}}, "icon_top_blouse", 120, false},
        {"初始下装", P::下装, {{"bottom_skirt", L::Bottom}}, "icon_bottom_skirt", 0, false},
        {"Bottom Tutu", P::下装, {{"bottom_tutu", L::Bottom}}, "icon_bottom_tutu", 90, false},
        {"Bottom Jeans", P::下装, {{"bottom_jeans", L::Bottom}}, "icon_bottom_jeans", 70, false},
        {"Bottom Pleated", P::下装, {{"bottom_pleated", L::Bottom}}, "icon_bottom_pleated", 50, false},
        {"初始鞋子", P::鞋, {{"shoes_sneakers", L::Shoes}}, "icon_shoes_sneakers", 0, false},
        {"Shoes Boots", P::鞋, {{"shoes_boots", L::Shoes}}, "icon_shoes_boots", 100, false},
        {"Shoes Ballet", P::鞋, {{"shoes_ballet", L::Shoes}}, "icon_shoes_ballet", 0, true},
        {"Shoes Sandals", P::鞋, {{"shoes_sandals", L::Shoes}}, "icon_shoes_sandals", 30, false},
        {"Suit Princess", P::套装, {{"suit_princess_sleeve_l", L::SleeveL}, {"suit_princess_sleeve_r", L::SleeveR}, {"suit_princess", L::Suit}}, "icon_suit_princess", 300, false},
        {"Suit Summer", P::套装, {{"suit_summer", L::Suit}}, "icon_suit_summer", 0, true},
        {"Suit Star", P::套装, {{"suit_star_sleeve_l", L::SleeveL}, {"suit_star_sleeve_r", L::SleeveR}, {"suit_star", L::Suit}}, "icon_suit_star", 220, false},
        {"Suit Overalls", P::套装, {{"suit_overalls_sleeve_l", L::SleeveL}, {"suit_overalls_sleeve_r", L::SleeveR}, {"suit_overalls", L::Suit}}, "icon_suit_overalls", 150, false},
        {"初始项链", P::项链, {{"necklace_heart", L::Necklace}}, "icon_necklace_heart", 0, false},
        {"Necklace Pearls", P::项链, {{"necklace_pearls", L::Necklace}}, "icon_necklace_pearls", 160, false},
        {"Necklace Star", P::项链, {{"necklace_star", L::Necklace}}, "icon_necklace_star", 0, true},
        {"初始手链", P::手链, {{"bracelet_beads_l", L::BraceletL}, {"bracelet_beads_r", L::BraceletR}}, "icon_bracelet_beads", 0, false},
        {"Bracelet Gold", P::手链, {{"bracelet_gold_l", L::BraceletL}, {"bracelet_gold_r", L::BraceletR}}, "icon_bracelet_gold", 130, false},
        {"Bracelet Flowers", P::手链, {{"bracelet_flowers_l", L::BraceletL}, {"bracelet_flowers_r", L::BraceletR}}, "icon_bracelet_flowers", 0, true},
    };
    // The table is a static local, built on the first call and shared by later ones, so the
    // reference stays valid after returning.
    return kItems;
}

// The percentage goes into the name as a whole number: 34 gives "wardrobe@34".
std::string ArtFolder(int framingPercent) { return "wardrobe@" + std::to_string(framingPercent); }

game::Player& DressGirl(game::FigureMount mount, int framingPercent) {
    // The mount is a copy, so the caller's is untouched. The cast matters: 34 becomes 0.34, where
    // integer division would give 0.
    mount.scale = float(framingPercent) / 100.f;
    mount.artFolder = ArtFolder(framingPercent);
    // Names are passed on unchanged and looked up in whichever runtime is current at the time of
    // the call.
    mount.art = [](const std::string& name) { return ui::Art(name); };
    return game::DressFigure(mount, Catalogue());
}

game::Player& DressRig(game::CharacterRig& rig, engine::GameObject* playerObject) {
    // The rig's own framing is used, so scale and folder match the size the rig was built at.
    return DressGirl(game::MountOn(rig, playerObject), rig.framing);
}

}  // namespace content::wardrobe
#endif
