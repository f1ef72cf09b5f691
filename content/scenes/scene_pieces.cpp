// The pieces a description can name: shared screens built in code once for every scene (see
// described_scene.h for the list and their arguments).
#include "content/scenes/described_scene.h"
#include "content/scenes/scene_list.h"

#if GT_HAVE_GAME_SHELL && GT_HAVE_GAME_KIT
#include "content/scenes/album_popup_ui.h"
#include "content/scenes/level_end_ui.h"
#if GT_HAVE_GAME_DRESSING
#include "content/scenes/cost_popup_ui.h"
#include "content/scenes/wardrobe_catalogue.h"
#include "game/kit/character_rig.h"
#endif
#include "content/scenes/shell_ui.h"
#include "content/scenes/ui_kit.h"
#include "engine/core/camera.h"
#include "engine/ui/ui.h"
#include "game/behaviours/next_button.h"
#include "game/kit/kit.h"
#include "game/shell/screen_fit.h"
#endif

namespace content {

#if GT_HAVE_GAME_SHELL && GT_HAVE_GAME_KIT

namespace {

using engine::OrderedJson;

engine::Button& ArtButton(engine::Transform& parent, const std::string& name, const std::string& art, ui::Place place) {
    // The art is the button's child, so a pulse can breathe it without moving the button.
    engine::GameObject& go = ui::Element(parent, name, place);
    engine::UiImage& img = ui::Image(go.transform, "art", art, {{0.5f, 0.5f}, {0, 0}, {}});
    engine::RectOf(go)->SetSize(engine::RectOf(img.gameObject())->size());
    return go.AddComponent<engine::Button>();
}

void Camera(const OrderedJson& args, engine::SceneBuild&) {
    engine::Camera& cam = shell::AddFittedCamera();
    if (args.contains("background")) {
        engine::Color c;
        if (engine::fields_detail::FromJson(engine::Json::parse(args["background"].dump()), c).empty()) cam.backgroundColor = c;
    }
}

void Fade(const OrderedJson& args, engine::SceneBuild&) { shell::BuildFadeView(args.value("target", int(kMainScene))); }

void TopBar(const OrderedJson&, engine::SceneBuild&) {
    shell::BuildTopBar();
    shell::RegisterTopBarPopups();
}

// A step level's screens. The next button waits hidden at the lower right, the restart button under the
// top bar, the back button at the lower left; the back button's canvas lies over the record view, so
// the player can always leave, from the photograph on too.
void LevelScreens(const OrderedJson&, engine::SceneBuild& build) {
    engine::Runtime& rt = build.runtime();
    engine::GameObject& canvas = engine::CreateCanvas(rt, "LevelCanvas", shell::kSceneUiOrder);
    engine::Button& next = ArtButton(canvas.transform, "nextButton", "kit/next_button", {{1, 0}, {-60, 150}, {}});
    next.gameObject().AddComponent<game::ButtonPulse>();
    next.gameObject().AddComponent<game::NextButton>();
    next.gameObject().SetActive(false);
    engine::Button& restart = ui::Button(canvas.transform, "restartButton", "kit/restart_button", {{0, 1}, {40, -270}, {}});
    restart.gameObject().AddComponent<game::Misc::NotchFit>().bias = 90;

    engine::GameObject& backCanvas = engine::CreateCanvas(rt, "LevelBackCanvas", level_end::kRecordOrder + 1);
    shell::BuildBackButton(backCanvas.transform);

    // The reward coin flies over the top bar to its counter.
    engine::GameObject& coinCanvas = engine::CreateCanvas(rt, "CoinCanvas", shell::kTopBarOrder + 2);
    engine::UiImage& coinImg = ui::Image(coinCanvas.transform, "coin", "common/coin", {{0.5f, 0.5f}, {0, -150}, {2.5f, 2.5f}});
    coinImg.raycastTarget = false;
    coinImg.gameObject().transform.localScale = {0, 0, 0};  // invisible until it pays
    auto& coin = coinImg.gameObject().AddComponent<game::FlyToUI>();
    if (engine::GameObject* money = build.Find("CoinPanel/money")) coin.target = engine::RectOf(*money);
    else build.Warn("levelScreens: the coin has no counter to fly to (build the top bar first)");

    level_end::BuildRecordView();
    level_end::RegisterEndPopup();
}

// The record view alone, for a scene without the step level's screens; "hint" replaces its line.
void RecordView(const OrderedJson& args, engine::SceneBuild&) {
    const level_end::RecordView record = level_end::BuildRecordView();
    if (!args.contains("hint")) return;
    if (engine::Transform* hint = record.recordView->transform.Find("Hint"))
        if (auto* text = hint->gameObject().GetComponent<engine::UiText>()) text->text = args.value("hint", "");
}

#if GT_HAVE_GAME_DRESSING
// The girl dressed from the record: "rig" names the object of her CharacterRig (written earlier, so its
// settings are in), "player" the object that takes the Player (default: the rig's). The Player gets the
// seven slot holders with every wardrobe item at the rig's framing; the scene prepares
// "wardrobe@<framing>" with its art.
void Outfit(const OrderedJson& args, engine::SceneBuild& build) {
    const std::string rigName = args.value("rig", ""), playerName = args.value("player", rigName);
    engine::GameObject* rigGo = build.Find(rigName);
    game::CharacterRig* rig = rigGo ? rigGo->GetComponent<game::CharacterRig>() : nullptr;
    engine::GameObject* player = build.Find(playerName);
    if (!rig || !player) {
        build.Warn("outfit: \"rig\" names an object with a CharacterRig and \"player\" an object (" + rigName + ", " +
                   playerName + ")");
        return;
    }
    wardrobe::DressRig(*rig, player);
}
#endif

}  // namespace

void RegisterHubPieces(engine::ComponentFactory& factory);  // main_scene.cpp

void RegisterPieces(engine::ComponentFactory& f) {
    RegisterHubPieces(f);
    f.RegisterPiece("camera", Camera);
    f.RegisterPiece("fade", Fade);
    f.RegisterPiece("topBar", TopBar);
    f.RegisterPiece("levelScreens", LevelScreens);
    f.RegisterPiece("recordView", RecordView);
    // The hub's popup "Photo album" (the book opens it).
    f.RegisterPiece("albumPopup", [](const OrderedJson&, engine::SceneBuild&) { RegisterAlbumPopup(); });
#if GT_HAVE_GAME_DRESSING
    // The popup "Cost" of the wardrobe scenes (the boutique, the nail salon's designs).
    f.RegisterPiece("costPopup", [](const OrderedJson&, engine::SceneBuild&) { cost_popup::RegisterCostPopup(); });
    f.RegisterPiece("outfit", Outfit);
#endif
}

#else

void RegisterPieces(engine::ComponentFactory&) {}

#endif

}  // namespace content
