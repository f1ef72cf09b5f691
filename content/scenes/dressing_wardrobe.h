// The boutique's wardrobe: the scrolling list of item cards beside the girl, one category at a time, the
// column of category tabs, and the hidden templates that the cards' dragged copies are made from.
//
// A category's list starts with its take-off card (DeleteButton<slot>), then its items in the
// catalogue's order. An item card is the item's button (named after the item): its own picture is the
// item's icon (what the popup "Cost" shows), child 0 the price tag (moneyCount), child 1 the badge (a
// padlock for coins, a play sign for a video; off once owned), child 2 the hint ring (on while the item
// is offered for coins). The templates (inactive) carry the worn pieces on the sorting layer "Effects",
// above the wardrobe, so a carried item is never hidden behind the list.
#pragma once

#include <vector>

#include "engine/core/math.h"

namespace engine {
class GameObject;
class ScrollList;
}  // namespace engine

namespace content::dressing {

struct Wardrobe {
    engine::GameObject* root = nullptr;    // the wardrobe's canvas: hidden for the photograph
    engine::ScrollList* list = nullptr;    // ScrollRect
    engine::GameObject* firstItem = nullptr;  // the shown category's first item: the tutorial's hand starts there
};

// Where the shown category's first item card sits: canvas units from the screen's centre.
engine::Vec2 FirstItemCanvasPoint();

// Builds the wardrobe in the scene being built, its first category shown.
Wardrobe BuildWardrobe();

}  // namespace content::dressing
