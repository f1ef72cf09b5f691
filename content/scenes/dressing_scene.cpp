// Build index 3, "Dressing": the boutique (DressingManager and the wardrobe).
//
// The girl stands on a rug at the left in her full figure, at her authored size (framing 100); the
// wardrobe's list of cards and its category tabs fill the right. An owned item is pressed on its card and
// dragged onto her; she wears what lands on her body (her drop area is her outline, a little generous, so a
// child's drop near her still counts). The next button (lower right) takes the photograph; in the record
// view it leaves with the fade, and the house button there goes home at once. The back button (lower
// left) leaves with the fade.
//
// Three boutique backgrounds (day, evening, stage) take turns by the number of finished levels. Each is
// wide enough for the 16:9 photograph: a middle wall at the screen's size and half-resolution side walls
// drawn twice their size, reaching the photograph's edges exactly.
#include <memory>
#include <string>
#include <vector>

#include "content/scenes/scene_helpers.h"
#include "content/scenes/scene_list.h"

#if GT_HAVE_GAME_DRESSING && GT_HAVE_GAME_SHELL && GT_HAVE_GAME_KIT
#include "content/scenes/cost_popup_ui.h"
#include "content/scenes/dressing_wardrobe.h"
#include "content/scenes/level_end_ui.h"
#include "content/scenes/shell_ui.h"
#include "content/scenes/ui_kit.h"
#include "content/scenes/wardrobe_catalogue.h"
#include "engine/physics/physics.h"
#include "engine/render/render.h"
#include "engine/tween/tweens.h"
#include "engine/ui/ui.h"
#include "game/behaviours/behaviours.h"
#include "game/dressing/dressing.h"
#include "game/kit/kit.h"
#include "game/shell/shell.h"
#include "game/state/game_data_manager.h"
#endif

namespace content {
namespace {

#if GT_HAVE_GAME_DRESSING && GT_HAVE_GAME_SHELL && GT_HAVE_GAME_KIT

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

engine::Runtime& Rt() { return engine::Runtime::Current(); }

constexpr int kFraming = 100;
constexpr Vec3 kGirlOrigin{-2.45f, -6.45f, 0};  // between her soles
// The Player's object sits at her middle: the photograph puts it at (0, -2.4) at scale 0.54, which stands
// her on the boutique's floor in the middle of the picture.
constexpr Vec2 kGirlMiddle{500, 750};
constexpr int kGirlOrder = 10;                   // her backmost piece; she takes 24 orders
constexpr int kBackgrounds = 3;

// ---- the room ---------------------------------------------------------------------------------------

std::vector<engine::SpriteRenderer*> BuildBackgrounds() {
    std::vector<engine::SpriteRenderer*> out;
    constexpr float kSnapshotHalfWidth = 19.2f * 16.f / 9.f / 2.f;
    constexpr float kSideWidth = kSnapshotHalfWidth - 5.4f;
    constexpr float kOverlap = 0.02f;  // each side reaches a little over the middle, so no seam shows
    for (int i = 0; i < kBackgrounds; ++i) {
        GameObject& bg = Rt().CreateObject("stepBackground" + std::to_string(i));
        auto& sr = bg.AddComponent<engine::SpriteRenderer>(ui::Art("dressing/bg_" + std::to_string(i)));
        sr.sortingLayerName = "Background";
        for (int side : {-1, 1}) {
            GameObject& wall = Rt().CreateObject(side < 0 ? "left" : "right", &bg.transform);
            wall.transform.localPosition = {float(side) * (5.4f - kOverlap + (kSideWidth + kOverlap) / 2), 0, 0};
            wall.transform.localScale = {(kSideWidth + kOverlap) / 5.83f, 2, 1};
            auto& s = wall.AddComponent<engine::SpriteRenderer>(ui::Art("dressing/side_" + std::to_string(i)));
            s.sortingLayerName = "Background";
            s.sortingOrder = -1;
        }
        out.push_back(&sr);
    }
    return out;
}

// ---- the girl ---------------------------------------------------------------------------------------

Vec3 LayoutOffset(Vec2 p, Vec2 from) { return {(p.x - from.x) / 100.f, -(p.y - from.y) / 100.f, 0}; }

struct Girl {
    GameObject* player = nullptr;  // at her middle
    game::CharacterRig* rig = nullptr;
};

// The girl of every scene (the kit's rig) with her idle life, and the area that takes drops.
Girl BuildGirl() {
    Girl g;
    GameObject& player = Rt().CreateObject("player");
    player.transform.localPosition = kGirlOrigin + LayoutOffset(kGirlMiddle, game::kFigureOrigin);
    g.player = &player;
    GameObject& figure = Rt().CreateObject("figure", &player.transform);
    figure.transform.localPosition = LayoutOffset(game::kFigureOrigin, kGirlMiddle);
    g.rig = &figure.AddComponent<game::CharacterRig>();
    g.rig->figure = "girl";
    g.rig->framing = kFraming;
    g.rig->sortingOrder = kGirlOrder;
    figure.AddComponent<game::GirlIdle>();  // blinks, breathes, and watches the item being carried
    // Where a dropped item counts as on her: her outline from hair to shoes, a little wide.
    GameObject& body = Rt().CreateObject("body", &player.transform);  // a child of the Player's object: drops find her
    const float outline[][2] = {{500, 120}, {640, 170}, {690, 330}, {680, 520}, {720, 640}, {730, 930},
                                {650, 1000}, {640, 1390}, {360, 1390}, {350, 1000}, {270, 930}, {280, 640},
                                {320, 520}, {310, 330}, {360, 170}};
    std::vector<Vec2> pts;
    for (auto& p : outline) pts.push_back(LayoutOffset({p[0], p[1]}, kGirlMiddle).xy());
    body.AddComponent<engine::PolygonCollider2D>().SetPoints(std::move(pts));
    return g;
}

// ---- the screens ------------------------------------------------------------------------------------

struct DressingUi {
    engine::Button *next = nullptr, *home = nullptr, *houseHome = nullptr;
};

DressingUi BuildUi(GameObject& recordView) {
    DressingUi u;
    GameObject& canvas = engine::CreateCanvas(Rt(), "DressingCanvas", shell::kSceneUiOrder + 1);
    GameObject& next = ui::Element(canvas.transform, "nextButton", {{1, 0}, {-60, 150}, {}});
    engine::UiImage& art = ui::Image(next.transform, "art", "kit/next_button", {{0.5f, 0.5f}, {0, 0}, {}});
    engine::RectOf(next)->SetSize(engine::RectOf(art.gameObject())->size());
    u.next = &next.AddComponent<engine::Button>();
    next.AddComponent<game::ButtonPulse>();
    next.AddComponent<game::NextButton>();
    u.home = &shell::BuildBackButton(canvas.transform, "homeButton");
    // In the record view: straight home, beside the next button that leaves with the fade.
    u.houseHome = &ui::Button(recordView.transform, "Homebutton", "dressing/home_button", {{0, 0}, {60, 60}, {}});
    return u;
}

// The tutorial: a hand presses the first item's card, holds, and carries it over to her, again and again.
void BuildTeach() {
    GameObject& canvasGo = engine::CreateCanvas(Rt(), "TeachCanvas", shell::kTeachOrder);
    auto& canvas = *canvasGo.GetComponent<engine::Canvas>();
    GameObject& root = ui::Fill(canvasGo.transform, "Teach");
    engine::UiImage& hand = ui::Image(root.transform, "TeachHand", "kit/hand", {{0.5f, 0.5f}, {0, 0}, {}});
    hand.raycastTarget = false;
    engine::RectOf(hand.gameObject())->pivot = {0.3f, 0.97f};  // the fingertip
    engine::UiImage& tip = ui::Image(root.transform, "TeachTip", "common/tip_panel", {{0, 1}, {24, -196}, {520, 150}});
    tip.raycastTarget = false;
    engine::UiText& tipText = ui::Text(tip.gameObject().transform, "TeachText", "Hold a card, then drag it onto her!",
                                       {{0.5f, 0.5f}, {0, 0}, {470, 130}}, 40, ui::colors::kInk);
    tipText.wrap = true;
    // Canvas units from the centre: the first item's card, then her chest (both stay put relative to the
    // centre on any portrait screen: the camera and the canvas both keep the design's width).
    const Vec2 from = dressing::FirstItemCanvasPoint() + Vec2{0, -20};
    const Vec2 to{kGirlOrigin.x * 100, (kGirlOrigin.y + (game::kFigureOrigin.y - 700) / 100.f) * 100};
    auto c = std::make_shared<engine::AnimatorController>();
    engine::AnimClip idle;
    idle.floats.push_back({"", engine::AnimProperty::ScaleX, {{0, 1}}});
    engine::AnimClip drag;
    drag.length = 2.4f;
    drag.loop = true;
    drag.floats.push_back({"", engine::AnimProperty::PositionX, {{0, from.x}, {0.7f, from.x}, {1.8f, to.x}, {2.4f, to.x}}});
    drag.floats.push_back({"", engine::AnimProperty::PositionY, {{0, from.y}, {0.7f, from.y}, {1.8f, to.y}, {2.4f, to.y}}});
    for (auto prop : {engine::AnimProperty::ScaleX, engine::AnimProperty::ScaleY})
        drag.floats.push_back({"", prop, {{0, 1}, {0.3f, 0.85f}, {1.8f, 0.85f}, {2.1f, 1}, {2.4f, 1}}});
    c->states.push_back({"Idle", idle});
    c->states.push_back({"Teach", drag});
    c->triggers.push_back("Teach");
    engine::AnimTransition t;
    t.to = "Teach";
    t.conditions.push_back({"Teach", engine::ConditionKind::Trigger});
    t.duration = 0;
    c->transitions.push_back(t);
    auto& anim = hand.gameObject().AddComponent<engine::Animator>();
    anim.controller = c;
    auto& teach = canvasGo.AddComponent<game::TeachView>();
    teach.teachCanvas = &canvas;
    teach.teachAnimator = &anim;
    canvas.SetEnabled(false);
    Rt().Get<engine::UiManager>().RegisterView(root, "General", "Teach", false);
}

engine::ParticleSystem& BuildDropSparkle() {
    GameObject& go = Rt().CreateObject("dropSparkle");
    auto& ps = go.AddComponent<engine::ParticleSystem>();
    ps.sprite = ui::Art("dressing/sparkle");
    ps.sortingLayerName = "Effects";
    ps.sortingOrder = 30;
    ps.playOnAwake = false;
    ps.looping = false;
    ps.emissionRate = 0;
    ps.startLifetime = {0.5f, 0.9f};
    ps.startSpeed = {1.5f, 3.5f};
    ps.startSize = {0.3f, 0.6f};
    ps.endSizeScale = 0.1f;
    ps.spread = 180;
    ps.angularVelocity = {-240, 240};
    ps.shapeRadius = 0.3f;
    ps.endColor = {1, 1, 1, 0};
    ps.simulationSpace = engine::SimulationSpace::World;
    return ps;
}

void BuildDressing(engine::Scene& scene, std::shared_ptr<void> prepared) {
    shell::AdoptArt(scene, prepared);
    shell::AddFittedCamera().backgroundColor = engine::Color::Hex(0xFFE9F1);
    std::vector<engine::SpriteRenderer*> backgrounds = BuildBackgrounds();

    Girl girl = BuildGirl();
    game::Player& player = wardrobe::DressRig(*girl.rig, girl.player);
    auto& reaction = girl.player->AddComponent<game::OutfitReaction>();
    reaction.player = &player;
    game::CharacterRig* rig = girl.rig;
    reaction.pleased = [rig](float seconds) { rig->Express(game::Mouth::Smile, true, seconds); };

    const dressing::Wardrobe wardrobe = dressing::BuildWardrobe();
    engine::ParticleSystem& sparkle = BuildDropSparkle();

    shell::BuildFadeView(kMainScene);
    shell::BuildTopBar();
    shell::RegisterTopBarPopups();
    cost_popup::RegisterCostPopup();
    const level_end::RecordView record = level_end::BuildRecordView();
    if (engine::Transform* hint = record.recordView->transform.Find("Hint"))
        if (auto* text = hint->gameObject().GetComponent<engine::UiText>()) text->text = "What a look!";
    const DressingUi u = BuildUi(*record.recordView);
    BuildTeach();

    GameObject& go = Rt().CreateObject("DressingManager");
    auto& m = go.AddComponent<game::DressingManager>();
    m.stepCount = kBackgrounds;
    // A different boutique after each finished level: the same one for the whole visit.
    m.currentIndex = game::GameDataManager::Instance().gameData.count % kBackgrounds;
    m.stepBackground = backgrounds;
    m.ScrollRect = wardrobe.list;
    m.player = &player;
    m.CaptureImage = record.CaptureImage;
    m.nextButton = u.next;
    m.homeButton = u.home;
    m.recordView = record.recordView;
    m.dropSparkle = &sparkle;
    m.wardrobe = wardrobe.root;
    GameObject& uiGo = Rt().CreateObject("DressingSceneUIManager");
    uiGo.AddComponent<game::DressingSceneUIManager>().Homebutton = u.houseHome;
}

std::shared_ptr<void> PrepareDressing(const engine::SceneLoadContext& ctx) {
    return shell::PrepareArt(ctx, {"dressing", wardrobe::ArtFolder(kFraming), "character@100", "character/body@100", "kit",
                                   "common"});
}

#else

void BuildDressing(engine::Scene&, std::shared_ptr<void>) { AddMainCamera(); }
std::nullptr_t PrepareDressing = nullptr;

#endif

}  // namespace

void RegisterDressingScene(SceneRegistry& registry) {
    registry.Register(kDressingScene, {"Dressing", PrepareDressing, BuildDressing});
}

}  // namespace content
