// The wardrobe: every item the girl can wear, its slot, its pieces (content/art/wardrobe, drawn on her
// layout), its button picture (content/art/dressing/icon_*) and how it unlocks. The six "初始..." items
// are hers from the start (a fresh record's unlockList); the others cost coins (30 to 300, reachable after
// a few levels) or a video.
//
// Every scene that shows her body dresses her from the record with this catalogue:
//   content::wardrobe::DressGirl(girlObject, framingPercent, sortingLayer, baseOrder[, joints, own hair])
// and prepares the art folder content::wardrobe::ArtFolder(framingPercent) ("wardrobe@40" in the hub).
#pragma once

#include <string>
#include <vector>

#if GT_HAVE_GAME_DRESSING
#include "game/dressing/outfit_rig.h"
#endif

namespace content::wardrobe {

#if GT_HAVE_GAME_DRESSING
const std::vector<game::WardrobeItem>& Catalogue();

// The wardrobe's piece folder at a figure's framing ("wardrobe@100").
std::string ArtFolder(int framingPercent);

// Dresses a figure built from the girl's pieces: the mount's art lookup and folder filled in here.
game::Player& DressGirl(game::FigureMount mount, int framingPercent);
#endif

}  // namespace content::wardrobe
