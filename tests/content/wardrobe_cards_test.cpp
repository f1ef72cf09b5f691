// The boutique's description and the wardrobe's catalogue tell of the same items: the catalogue dresses
// the girl in every scene, the description draws the cards she is dressed from. A card for an item she
// has no holder child for, a template with other pieces than she wears, or a price that differs from the
// catalogue's is caught here rather than by a child whose drop does nothing.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "content/scenes/wardrobe_catalogue.h"
#include "engine/scenefile/scene_file.h"

namespace {

using engine::OrderedJson;

struct Card {
    std::string list, part;  // the list the card sits in and that list's take-off slot
    int cost = 0;
    bool video = false, priced = false;
};

TEST(WardrobeCards, TheBoutiqueShowsEveryCatalogueItemAsTheCatalogueHasIt) {
    OrderedJson d;
    std::string err;
    ASSERT_TRUE(engine::LoadDescription(std::string(GT_SOURCE_DIR) + "/content/scenes/dressing.json", d, &err)) << err;

    std::map<std::string, std::string> listPart;                 // list -> slot of its DeleteButton
    std::vector<std::pair<std::string, Card>> cards;              // in the description's order
    std::map<std::string, std::string> templatePart;              // template -> DraggedObject.part
    std::map<std::string, std::vector<std::string>> templateArt;  // template -> its pieces' art
    for (const OrderedJson& o : d["objects"]) {
        if (!o.contains("name")) continue;
        const std::string name = o["name"], parent = o.value("parent", "");
        const OrderedJson comps = o.value("components", OrderedJson::object());
        if (comps.contains("DeleteButton")) listPart[parent] = comps["DeleteButton"]["part"];
        if (comps.contains("ClothesButton")) {
            const OrderedJson& cb = comps["ClothesButton"];
            EXPECT_EQ(cb.value("ClothesObject", ""), "WardrobeTemplates/" + name);
            cards.push_back({name, {parent, "", cb.value("cost", 0), cb.value("isRV", false), !cb["moneyCount"].is_null()}});
        }
        if (parent == "WardrobeTemplates" && comps.contains("DraggedObject")) templatePart[name] = comps["DraggedObject"]["part"];
        if (parent.rfind("WardrobeTemplates/", 0) == 0) templateArt[parent.substr(18)].push_back(o.value("art", ""));
    }

    const auto& catalogue = content::wardrobe::Catalogue();
    ASSERT_EQ(cards.size(), catalogue.size());
    // Each list shows its slot's items in the catalogue's order.
    std::map<std::string, std::vector<std::string>> described, catalogued;
    for (const auto& [name, card] : cards) described[listPart[card.list]].push_back(name);
    for (const game::WardrobeItem& it : catalogue) catalogued[game::PartName(it.part)].push_back(it.name);
    EXPECT_EQ(described, catalogued);

    for (const auto& [name, card] : cards) {
        SCOPED_TRACE(name);
        const game::WardrobeItem* it = game::FindItem(catalogue, name);
        ASSERT_NE(it, nullptr);
        EXPECT_EQ(card.cost, it->cost);
        EXPECT_EQ(card.video, it->video);
        EXPECT_EQ(card.priced, !it->video) << "a coin item shows its price, a video item none";
        EXPECT_EQ(templatePart[name], game::PartName(it->part));
        std::vector<std::string> arts;
        for (const game::OutfitPiece& p : it->pieces) arts.push_back(content::wardrobe::ArtFolder(100) + "/" + p.art);
        if (arts.empty()) arts = {"character@100/hair_back", "character@100/hair_front"};  // her own hair
        EXPECT_EQ(templateArt[name], arts);
    }
}

}  // namespace
