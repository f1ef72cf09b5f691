/*
 * Turns a small definition into a scene in two steps: prepare loads two art folders, then build
 * adopts the result before creating anything that shows a picture. The room sprite, the canvas
 * with its sign and the controller come next, and the fade view last.
 */
#include "content/scenes/placeholder_scene.h"

#include "content/scenes/scene_list.h"
#include "content/scenes/shell_ui.h"
#include "content/scenes/ui_kit.h"
#include "engine/render/render.h"
#include "engine/ui/ui.h"
#include "game/shell/shell.h"

namespace content {

namespace {
void BuildPlaceholder(const PlaceholderDef& def, engine::Scene& scene, const std::shared_ptr<void>& prepared) {
    engine::Runtime& rt = engine::Runtime::Current();
    shell::AdoptArt(scene, prepared);
    engine::Camera& cam = shell::AddFittedCamera();
    cam.backgroundColor = {0.98f, 0.9f, 0.93f, 1};

    engine::GameObject& room = rt.CreateObject("Room");
    auto& sr = room.AddComponent<engine::SpriteRenderer>(ui::Art(def.art));
    sr.sortingLayerName = "Background";
    auto& fit = cam.gameObject().AddComponent<game::SpriteAdaptation>();
    fit.TickType = game::SpriteAdaptation::EUpdateType::UpdateOnViewportChanged;
    // Keeps a raw pointer to the room's renderer, so Room must live as long as this component.
    fit.Members.push_back({&sr, game::SpriteAdaptation::EFillModel::Full});

    engine::GameObject& canvas = engine::CreateCanvas(rt, "SceneCanvas", shell::kSceneUiOrder);
    engine::UiImage& sign = ui::Image(canvas.transform, "Sign", "common/sign_board", {{0.5f, 0.5f}, {0, 330}, {}});
    sign.raycastTarget = false;
    ui::Text(sign.gameObject().transform, "SignTitle", def.title, {{0.5f, 0.5f}, {0, 40}, {700, 120}}, 70,
             ui::colors::kInk);
    // Both texts are placed from the sign's centre: with the sign at 330, the title sits at 370
    // and this line at 260.
    ui::Text(sign.gameObject().transform, "SignText", "Opening soon!", {{0.5f, 0.5f}, {0, -70}, {700, 90}}, 52,
             ui::colors::kPink);

    engine::GameObject& controllerGo = rt.CreateObject("SceneController");
    auto& controller = controllerGo.AddComponent<game::PlaceholderLevel>();
    controller.music = def.music;
    controller.showTopBar = def.showTopBar;
    controller.backButton = &shell::BuildBackButton(canvas.transform);

    if (def.showTopBar) {
        shell::BuildTopBar();
        shell::RegisterTopBarPopups();
    }
    shell::BuildFadeView(kMainScene);
}
}  // namespace

engine::SceneDef PlaceholderSceneDef(PlaceholderDef def) {
    // Copies of out.build share this one definition, which lives on after the call returns.
    auto shared = std::make_shared<PlaceholderDef>(std::move(def));
    engine::SceneDef out;
    out.name = shared->sceneName;
    // The folder list is fixed and doesn't look at the definition, so def.art must name a picture
    // in one of these two.
    out.prepare = [](const engine::SceneLoadContext& ctx) { return shell::PrepareArt(ctx, {"rooms", "common"}); };
    out.build = [shared](engine::Scene& scene, std::shared_ptr<void> prepared) { BuildPlaceholder(*shared, scene, prepared); };
    return out;
}

}  // namespace content
