/*
 * Checks on each update whether a press that has just begun landed on the book's collider, and if
 * so opens the album. The block check comes before the hit test, so nothing happens while the open
 * album holds the hub's taps.
 */
#include "game/stories/book.h"

#include "engine/audio/audio.h"
#include "engine/core/log.h"
#include "engine/physics/physics.h"
#include "engine/ui/ui.h"
#include "game/behaviours/teach_view.h"
#include "game/shell/building.h"
#include "game/state/game_data_manager.h"
#include "game/stories/story_bubble.h"

namespace game {

Book::Book() {
    Field("p2d", &p2d);
}

void Book::Update() {
    if (!runtime().input.GetMouseButtonDown(0) || Buliding::HubTapsBlocked()) return;
    engine::Collider2DBase* hit = PressedHubCollider();
    if (hit != p2d) return;
    auto& mgr = GameDataManager::Instance();
    // Saving happens only on the tap that sets the flag, so later taps write nothing.
    if (!mgr.gameData.isteachStory) {
        mgr.gameData.isteachStory = true;
        mgr.SaveGameData();
        if (TeachView* teach = TeachView::Instance()) teach->SetCanvasEnabled(false);
    }
    runtime().Get<engine::Audio>().Play("Effects", "page-turn");
    auto& ui = runtime().Get<engine::UiManager>();
    if (ui.HasPopup(kAlbumPopup)) ui.ShowPopup(kAlbumPopup);
    else engine::Log::Warning("stories", "the book was tapped but this hub has no popup \"Photo album\"");
}

}  // namespace game
