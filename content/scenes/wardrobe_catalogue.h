// The wardrobe: every item the girl can wear, its slot, its pieces (content/art/wardrobe, drawn on her
// layout), its button picture (content/art/dressing/icon_*) and how it unlocks. The six "初始..." items
// are hers from the start (a fresh record's unlockList); the others cost coins (30 to 300, reachable after
// a few levels) or a video.
//
// Every scene that shows her body dresses her from the record with this catalogue:
//   content::wardrobe::DressRig(rig)   (rig: the kit's CharacterRig of the girl, while the scene builds)
// and prepares the art folder content::wardrobe::ArtFolder(rig.framing) ("wardrobe@34" in the hub).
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

// The one call a scene makes for the kit's girl: dresses `rig` (a CharacterRig of the girl, being built)
// from the record at the rig's framing. The scene prepares ArtFolder(rig.framing) with its other art.
game::Player& DressRig(game::CharacterRig& rig, engine::GameObject* playerObject = nullptr);
#endif

}  // namespace content::wardrobe
