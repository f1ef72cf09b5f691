/*
 * Runs the top bar: Start wires the two buttons to Open, which plays a click and shows the named
 * popup, and Update copies the balance from the save record into the counter.
 */
#include "game/shell/general_view.h"

#include <string>

#include "engine/audio/audio.h"
#include "engine/ui/ui.h"
#include "game/state/extensions.h"
#include "game/state/game_data_manager.h"

namespace game {

GeneralView::GeneralView() {
    // The getters report the name of each wired object, or null when the scene left it unwired.
    FieldGetter("addDiamond", [this] { return addDiamond ? engine::Json(addDiamond->gameObject().name) : engine::Json(nullptr); });
    FieldGetter("setting", [this] { return setting ? engine::Json(setting->gameObject().name) : engine::Json(nullptr); });
    FieldGetter("money", [this] { return money ? engine::Json(money->gameObject().name) : engine::Json(nullptr); });
}

void GeneralView::Start() {
    if (addDiamond) addDiamond->onClick.AddListener(*this, [this] { Open("AddDia"); });
    if (setting) setting->onClick.AddListener(*this, [this] { Open("Setting"); });
}

void GeneralView::Open(const char* popup) {
    auto& ui = runtime().Get<engine::UiManager>();
    // This test comes before the sound, so a refused press is silent as well as without effect.
    if (ui.visiblePopup()) return;
    runtime().Get<engine::Audio>().Play("Effects", "click");
    ui.ShowPopup(popup);
}

void GeneralView::Update() {
    if (money) Misc::Extensions::TextLazyUpdate(*money, std::to_string(GameDataManager::Instance().gameData.diamond));
}

}  // namespace game
