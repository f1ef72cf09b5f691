#include "content/scenes/dressing_wardrobe.h"

#if GT_HAVE_GAME_DRESSING && GT_HAVE_GAME_SHELL
#include <string>

#include "content/scenes/shell_ui.h"
#include "content/scenes/ui_kit.h"
#include "content/scenes/wardrobe_catalogue.h"
#include "engine/render/render.h"
#include "engine/ui/ui.h"
#include "game/dressing/dressing.h"
#endif

namespace content::dressing {

#if GT_HAVE_GAME_DRESSING && GT_HAVE_GAME_SHELL

namespace {

using engine::GameObject;
using engine::Vec2;
using game::Part;
using ui::Place;

engine::Runtime& Rt() { return engine::Runtime::Current(); }

constexpr float kCard = 240;        // card size, canvas units
constexpr float kRow = 292;         // one row of the list
constexpr float kListWidth = 330;
constexpr float kListHeight = 1240;
constexpr Vec2 kListRight{-50, 40};   // the list's right middle, from the canvas's right middle
constexpr float kTabsX = -410;          // the tabs' right edge, from the canvas's right edge
constexpr int kFirstCategory = 1;       // tops: the first thing a child looks for
constexpr float kTabTop = 540, kTabStep = 150;

struct Category {
    Part part;
    const char* content;
    const char* tab;
};
constexpr Category kCategories[] = {
    {Part::头发, "HairList", "dressing/tab_hair"},        {Part::上衣, "TopList", "dressing/tab_top"},
    {Part::下装, "BottomList", "dressing/tab_bottom"},    {Part::鞋, "ShoesList", "dressing/tab_shoes"},
    {Part::套装, "SuitList", "dressing/tab_suit"},        {Part::项链, "NecklaceList", "dressing/tab_necklace"},
    {Part::手链, "BraceletList", "dressing/tab_bracelet"},
};

GameObject& ListContent(engine::ScrollList& list, const std::string& name, int rows) {
    GameObject& c = engine::CreateUiObject(Rt(), name, &list.gameObject().transform);
    auto* r = engine::RectOf(c);
    r->anchorMin = {0, 1};
    r->anchorMax = {1, 1};
    r->pivot = {0.5f, 1};
    r->sizeDelta = {0, 40 + kRow * float(rows)};
    r->SetAnchoredPosition({0, 0});
    return c;
}

// A row's place in a list: centred, `row` rows from the top.
Place RowPlace(int row) { return {{0.5f, 1}, {0, -24 - kCard / 2 - kRow * float(row)}, {kCard, kCard}}; }

void TakeOffCard(engine::Transform& content, Part part) {
    engine::Button& b = ui::Button(content, std::string("DeleteButton") + game::PartName(part), "dressing/take_off", RowPlace(0));
    b.gameObject().AddComponent<game::DeleteButton>().part = part;
}

// The template a card's dragged copy is made from: the worn pieces at their drawn size, around the
// anchor of the item's main piece (its last: sleeves come first), where the finger holds it. Every piece
// is a child, so hair keeps its back and its front (the copy moves both to the drag layer).
GameObject& Template(engine::Transform& parent, const game::WardrobeItem& item) {
    GameObject& t = Rt().CreateObject(item.name, &parent);
    std::vector<std::string> arts;
    const std::string folder = wardrobe::ArtFolder(100) + "/";
    for (const game::OutfitPiece& p : item.pieces) arts.push_back(folder + p.art);
    if (arts.empty() && item.part == Part::头发) arts = {"character@100/hair_back", "character@100/hair_front"};
    std::vector<engine::SpriteRef> sprites;
    for (const std::string& art : arts) sprites.push_back(ui::Art(art));
    const Vec2 hold = !sprites.empty() && sprites.back() && sprites.back()->hasAnchor ? sprites.back()->anchor : Vec2{};
    for (size_t i = 0; i < sprites.size(); ++i) {
        GameObject& piece = Rt().CreateObject(arts[i].substr(arts[i].rfind('/') + 1), &t.transform);
        const Vec2 at = sprites[i] && sprites[i]->hasAnchor ? sprites[i]->anchor : hold;
        piece.transform.localPosition = {(at.x - hold.x) / 100.f, -(at.y - hold.y) / 100.f, 0};
        auto& sr = piece.AddComponent<engine::SpriteRenderer>(sprites[i]);
        sr.sortingLayerName = "Effects";
        sr.sortingOrder = int(i);
    }
    t.AddComponent<game::DraggedObject>().part = item.part;
    return t;
}

void ItemCard(engine::Transform& content, int row, const game::WardrobeItem& item, GameObject& templates) {
    engine::Button& b = ui::Button(content, item.name, "dressing/" + item.icon, RowPlace(row));
    GameObject& card = b.gameObject();
    // Child 0: the hint ring; child 1: the badge, which holds the price, so both go once it is owned.
    engine::UiImage& hint = ui::Image(card.transform, "hint", "dressing/hint_ring", {{0.5f, 0.5f}, {0, 0}, {}});
    hint.raycastTarget = false;
    hint.gameObject().SetActive(false);
    GameObject& badge = ui::Element(card.transform, "badge", {{0.5f, 0.5f}, {0, 0}, {kCard, kCard}});
    engine::UiText* price = nullptr;
    if (item.video) {
        ui::Image(badge.transform, "VideoBadge", "dressing/video_badge", {{1, 1}, {14, 10}, {}}).raycastTarget = false;
    } else {
        ui::Image(badge.transform, "LockBadge", "dressing/lock_badge", {{1, 1}, {14, 14}, {}}).raycastTarget = false;
        engine::UiImage& tag = ui::Image(badge.transform, "PriceTag", "dressing/price_tag", {{0.5f, 0}, {0, -26}, {}});
        tag.raycastTarget = false;
        price = &ui::Text(tag.gameObject().transform, "moneyCount", "", {{0.5f, 0.5f}, {22, 2}, {110, 56}}, 40,
                          ui::colors::kInk);
    }
    auto& cb = card.AddComponent<game::ClothesButton>();
    cb.ClothesObject = &Template(templates.transform, item);
    cb.cost = item.cost;
    cb.isRV = item.video;
    cb.moneyCount = price;
    cb.hint = &hint.gameObject();
}

}  // namespace

engine::Vec2 FirstItemCanvasPoint() {
    const float right = 540 + kListRight.x, top = kListRight.y + kListHeight / 2;
    return {right - kListWidth / 2, top - 24 - kCard / 2 - kRow};
}

Wardrobe BuildWardrobe() {
    Wardrobe w;
    GameObject& templates = Rt().CreateObject("WardrobeTemplates");
    GameObject& canvasGo = engine::CreateCanvas(Rt(), "WardrobeCanvas", shell::kSceneUiOrder);
    // In the camera's world, under the carried items: a copy picked from a card is drawn over the list.
    auto* canvas = canvasGo.GetComponent<engine::Canvas>();
    canvas->renderMode = engine::CanvasRenderMode::ScreenSpaceCamera;
    canvas->sortingLayerName = "Foreground";
    w.root = &canvasGo;

    engine::UiImage& panel = ui::Image(canvasGo.transform, "WardrobePanel", "dressing/list_panel",
                                       {{1, 0.5f}, kListRight + Vec2{20, 0}, {kListWidth + 40, kListHeight + 40}});
    panel.type = engine::ImageType::Sliced;
    const float b = 70.f * (panel.sprite ? panel.sprite->pixelsPerUnit / 100.f : 1.f);
    panel.border = {b, b, b, b};
    panel.raycastTarget = false;

    GameObject& listGo = ui::Element(canvasGo.transform, "ScrollRect", {{1, 0.5f}, kListRight, {kListWidth, kListHeight}});
    auto& hit = listGo.AddComponent<engine::UiImage>();
    hit.color = {1, 1, 1, 0};  // the list's whole area takes drags, between the cards too
    w.list = &listGo.AddComponent<engine::ScrollList>();

    const auto& catalogue = wardrobe::Catalogue();
    std::vector<game::CategoryButton*> tabs;
    int tab = 0;
    for (const Category& c : kCategories) {
        int rows = 1;
        for (const auto& it : catalogue) rows += it.part == c.part;
        GameObject& content = ListContent(*w.list, c.content, rows);
        TakeOffCard(content.transform, c.part);
        int row = 1;
        for (const auto& it : catalogue)
            if (it.part == c.part) ItemCard(content.transform, row++, it, templates);
        if (tab != kFirstCategory) {
            content.SetActive(false);
        } else {
            w.list->content = engine::RectOf(content);
            w.firstItem = content.transform.childCount() > 1 ? &content.transform.GetChild(1)->gameObject() : nullptr;
        }

        engine::Button& tb = ui::Button(canvasGo.transform, std::string(c.content) + "Tab", c.tab,
                                        {{1, 0.5f}, {kTabsX, kTabTop - kTabStep * float(tab)}, {}});
        auto& cat = tb.gameObject().AddComponent<game::CategoryButton>();
        cat.targetCategory = &content;
        cat.Rect = w.list;
        tabs.push_back(&cat);
        ++tab;
    }
    // The shown category's tab wears a ring, drawn over the tabs.
    engine::UiImage& ring = ui::Image(canvasGo.transform, "TabRing", "dressing/tab_ring", {{0.5f, 0.5f}, {0, 0}, {}});
    ring.raycastTarget = false;
    auto& highlight = canvasGo.AddComponent<game::CategoryHighlight>();
    highlight.tabs = tabs;
    highlight.ring = &ring.gameObject();
    templates.SetActive(false);  // templates never run: only their copies do
    return w;
}

#else

engine::Vec2 FirstItemCanvasPoint() { return {}; }
Wardrobe BuildWardrobe() { return {}; }

#endif

}  // namespace content::dressing
