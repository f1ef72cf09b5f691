// The bath as it was built before it became a description (content/scenes/bath.json): its hand-written
// builder, kept here only as the reference the side-by-side benchmark builds beside the description
// (bench/content/scene_build_bench.cpp). The game never uses it.
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "bench/content/handwritten.h"
#include "content/scenes/scene_helpers.h"
#include "content/scenes/scene_list.h"

#if GT_HAVE_GAME_BATH && GT_HAVE_GAME_SHELL
#include "content/scenes/level_end_ui.h"
#include "content/scenes/shell_ui.h"
#include "content/scenes/ui_kit.h"
#include "engine/physics/physics.h"
#include "engine/render/render.h"
#include "engine/scratch/scratch_layer.h"
#include "engine/ui/ui.h"
#include "game/bath/bath.h"
#include "game/behaviours/next_button.h"
#include "game/behaviours/rotate_loop.h"
#include "game/kit/kit.h"
#include "game/shell/screen_fit.h"
#endif

namespace content {
namespace {

#if GT_HAVE_GAME_BATH && GT_HAVE_GAME_SHELL

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

engine::Runtime& Rt() { return engine::Runtime::Current(); }

// ---- layout ---------------------------------------------------------------------------------------

// The girl's layout: its centre (400, 500) sits at this world point.
constexpr Vec2 kGirlOrigin{0, 0.8f};
// A point of the girl's layout (pixels, y down) in world units.
Vec3 GirlPoint(float x, float y) {
    return {kGirlOrigin.x + (x - 400) / 100.f, kGirlOrigin.y - (y - 500) / 100.f, 0};
}
// The world centre of a girl layer whose viewBox is (x, y, w, h).
Vec3 LayerCentre(float x, float y, float w, float h) { return GirlPoint(x + w / 2, y + h / 2); }
// A point of the girl's layout relative to an object placed at `centre`.
Vec2 LocalOf(Vec3 centre, float x, float y) {
    const Vec3 p = GirlPoint(x, y);
    return {p.x - centre.x, p.y - centre.y};
}

constexpr Vec3 kToolHome{-1.3f, -7.35f, 0};
constexpr Vec3 kMaskStart{-1.3f, -7.45f, 0};
constexpr float kMaskStartScale = 0.55f;

// Sorting orders of the Default layer, back to front.
enum Order : int {
    kDeco = 0,
    kHairBack = 10,
    kHairBackClean,
    kGirl,
    kDirt,
    kFoam,
    kHairFront,
    kHairFrontClean,
    kHeadscarf,
    kMask,
    kWrinkles,
    kTub,
    kShower,
    kTray,
};

// ---- small builders ---------------------------------------------------------------------------------

engine::SpriteRenderer& Sprite(GameObject& go, const std::string& art, int order,
                               const char* layer = "Default") {
    auto& sr = go.AddComponent<engine::SpriteRenderer>(ui::Art(art));
    sr.sortingLayerName = layer;
    sr.sortingOrder = order;
    return sr;
}

GameObject& SpriteObject(const std::string& name, const std::string& art, Vec3 position, int order,
                         const char* layer = "Default", engine::Transform* parent = nullptr) {
    GameObject& go = Rt().CreateObject(name, parent);
    go.transform.localPosition = position;
    Sprite(go, art, order, layer);
    return go;
}

std::vector<Vec2> Ellipse(float rx, float ry, Vec2 centre = {0, 0}, int n = 16) {
    std::vector<Vec2> pts;
    for (int i = 0; i < n; ++i) {
        const float a = float(i) * 2.f * engine::mathf::kPi / float(n);
        pts.push_back({centre.x + rx * std::cos(a), centre.y + ry * std::sin(a)});
    }
    return pts;
}

engine::PolygonCollider2D& Polygon(GameObject& go, std::vector<Vec2> pts) {
    auto& p = go.AddComponent<engine::PolygonCollider2D>();
    p.SetPoints(std::move(pts));
    return p;
}

// The brush radius of a scratch layer is in screen pixels; the level is tuned for a 1920-pixel-high
// screen, so the brush keeps its world size on any other.
float BrushPixels(float designPixels) { return designPixels * float(Rt().screen.height) / 1920.f; }

engine::ParticleSystem& Particles(GameObject& go, const std::string& art, int order) {
    auto& ps = go.AddComponent<engine::ParticleSystem>();
    ps.sprite = ui::Art(art);
    ps.sortingLayerName = "Effects";
    ps.sortingOrder = order;
    ps.playOnAwake = false;
    return ps;
}

// ---- the room -------------------------------------------------------------------------------------

void BuildRoom() {
    // The 16:9 snapshot sees 34.1 units across: one wall in the middle and one stretched a little to each
    // side reach its edges exactly. A wall only partly inside the picture would cost the software
    // renderer a whole scaled copy for a sliver, so none is placed so.
    SpriteObject("wall", "bath/wall", {0, 0, 0}, 0, "Background");
    constexpr float kSnapshotHalfWidth = 19.2f * 16.f / 9.f / 2.f;
    constexpr float kSideWidth = kSnapshotHalfWidth - 5.4f;
    // Each side wall reaches a little over the middle one so no seam shows; the overlap lies inside,
    // so the outer edge meets the snapshot's edge exactly.
    constexpr float kOverlap = 0.02f;
    for (int side : {-1, 1}) {
        GameObject& wall = SpriteObject(side < 0 ? "wallLeft" : "wallRight", "bath/wall_side",
                                        {float(side) * (5.4f - kOverlap + (kSideWidth + kOverlap) / 2), 0, 0},
                                        0, "Background");
        // Half-resolution art (5.4 units wide) drawn twice its size: the snapshot draws it a little
        // enlarged, which the software renderer does far faster than shrinking a full-size wall.
        wall.transform.localScale = {(kSideWidth + kOverlap) / 5.4f, 2, 1};
    }
    // Taller screens than the design see more floor below the room.
    SpriteObject("floor", "bath/floor", {0, -9.6f - 2.0f + 0.02f, 0}, 1, "Background");
    SpriteObject("deco", "bath/deco", {-3.62f, 2.3f, 0}, kDeco);  // art made at its drawn size: a 1:1 copy
    SpriteObject("tub", "bath/tub", {0, -1.62f, 0}, kTub);
    SpriteObject("tray", "bath/tray", {-1.3f, -8.25f, 0}, kTray);
    SpriteObject("showerHead", "bath/shower", {3.75f, 5.0f, 0}, kShower);
}

struct Girl {
    engine::SpriteRenderer *hairBackDirty, *hairBack, *hairFrontDirty, *hairFront, *headscarf, *dirt;
    engine::ScratchLayer* foam;
    GameObject* hair;
};

// The character's art is drawn on its own 1000 x 1500 layout, whose head is this layout's head moved by
// (+100, +30): a character piece's viewBox, moved back, places it here.
Vec3 CharacterLayerCentre(float x, float y, float w, float h) { return LayerCentre(x - 100, y - 30, w, h); }

Girl BuildGirl() {
    Girl g{};
    // The unwashed and the clean hair share one silhouette, so the cross-fade reads as her hair drying.
    g.hairBackDirty = SpriteObject("脏后发", "character@100/hair_back_dirty",
                                   CharacterLayerCentre(310, 130, 380, 576), kHairBack)
                          .GetComponent<engine::SpriteRenderer>();
    g.hairBack = SpriteObject("后发", "character@100/hair_back", CharacterLayerCentre(310, 130, 380, 576),
                              kHairBackClean)
                     .GetComponent<engine::SpriteRenderer>();
    // The girl herself: the character rig at full size, arms resting on the tub's rim, her hair left to
    // the layers above. She blinks and her eyes follow the tool; her head and body keep still, since the
    // dirt, foam and mask layers lie on them.
    GameObject& girl = Rt().CreateObject("girl");
    girl.transform.localPosition = GirlPoint(400, 1334);
    auto& rig = girl.AddComponent<game::CharacterRig>();
    rig.figure = "girl";
    rig.framing = 100;
    rig.withHair = false;
    rig.withLegs = false;  // the tub hides them; below it they would stand on the floor
    rig.packed = true;
    rig.sortingOrder = kGirl;
    rig.armL = 0;  // hanging straight behind the rim: a turned sprite costs the software renderer a rotated
                   // copy every frame
    rig.armR = 0;
    auto& idle = girl.AddComponent<game::GirlIdle>();
    idle.breathDepth = 0;
    idle.maxTilt = 0;
    girl.AddComponent<game::TouchReaction>();
    g.dirt = SpriteObject("污垢", "bath/dirt", LayerCentre(130, 330, 540, 400), kDirt)
                 .GetComponent<engine::SpriteRenderer>();

    GameObject& foam = SpriteObject("泡沫", "bath/foam", LayerCentre(112, 500, 576, 260), kFoam);
    g.foam = &foam.AddComponent<engine::ScratchLayer>();
    g.foam->brushRadius = BrushPixels(80);
    g.foam->input = false;  // the ball hands the foam its input once it is full of foam

    g.hairFrontDirty = SpriteObject("脏前发", "character@100/hair_front_dirty",
                                    CharacterLayerCentre(330, 144, 340, 372), kHairFront)
                           .GetComponent<engine::SpriteRenderer>();
    g.hairFront = SpriteObject("前发", "character@100/hair_front", CharacterLayerCentre(330, 144, 340, 372),
                               kHairFrontClean)
                      .GetComponent<engine::SpriteRenderer>();
    g.headscarf = SpriteObject("头巾", "bath/headscarf", LayerCentre(230, 40, 340, 270), kHeadscarf)
                      .GetComponent<engine::SpriteRenderer>();
    g.hairBack->color = {1, 1, 1, 0};
    g.hairFront->color = {1, 1, 1, 0};
    g.headscarf->color = {1, 1, 1, 0};

    // The hair's tap area: the outline of the hair around the face, down to the shoulders.
    GameObject& hair = Rt().CreateObject("HairCheck");
    hair.tag = "HairCheck";
    const Vec3 hc = GirlPoint(400, 500);
    hair.transform.localPosition = hc;
    const float outline[][2] = {{400, 112}, {505, 132}, {566, 204}, {582, 320}, {576, 470}, {588, 652},
                                {520, 664}, {498, 470}, {474, 290}, {400, 250}, {326, 290}, {302, 470},
                                {280, 664}, {212, 652}, {224, 470}, {218, 320}, {234, 204}, {295, 132}};
    std::vector<Vec2> pts;
    for (auto& p : outline) pts.push_back(LocalOf(hc, p[0], p[1]));
    Polygon(hair, std::move(pts)).isTrigger = true;
    hair.AddComponent<engine::Rigidbody2D>().bodyType = engine::RigidbodyType2D::Kinematic;
    auto& check = hair.AddComponent<game::HairCheck>();
    check.脏前发 = g.hairFrontDirty;
    check.脏后发 = g.hairBackDirty;
    check.前发 = g.hairFront;
    check.后发 = g.hairBack;
    g.hair = &hair;
    return g;
}

// ---- the tools --------------------------------------------------------------------------------------

struct Tools {
    game::BathBall* ball;
    game::ScratchItem* ballItem;
    game::ScratchItem* dryer;
    game::ScratchItem* device;
    game::Mask* mask;
    engine::ScratchLayer* wrinkles;
};

Tools BuildTools() {
    Tools t{};
    // The bath ball: tapped first (it wobbles meanwhile), then dragged over the body.
    GameObject& ball = SpriteObject("Ball", "bath/ball", kToolHome, 0, "Foreground");
    GameObject& bubble =
        SpriteObject("bubble", "bath/ball_bubble", {0, 0.05f, 0}, 1, "Foreground", &ball.transform);
    auto* bubbleSprite = bubble.GetComponent<engine::SpriteRenderer>();
    bubbleSprite->color = {1, 1, 1, 0};
    auto& ballCollider = Polygon(ball, Ellipse(1.05f, 1.05f));
    t.ballItem = &ball.AddComponent<game::ScratchItem>();
    t.ballItem->SetEnabled(false);
    ball.AddComponent<game::RotateLoop>();
    auto& scrub = ball.AddComponent<game::Hairdryer>();
    scrub.name = "scrub";
    scrub.SetEnabled(false);
    t.ball = &ball.AddComponent<game::BathBall>();
    t.ball->p2d = &ballCollider;
    t.ball->bubble = bubbleSprite;
    t.ball->ScratchItem = t.ballItem;
    t.ball->sound = &scrub;

    // The hair dryer: its nozzle is the working tip; warm air streams from it while the finger is down.
    GameObject& dryer =
        SpriteObject("吹风机", "bath/dryer", kToolHome + Vec3{0.2f, 0.1f, 0}, 2, "Foreground");
    t.dryer = &dryer.AddComponent<game::ScratchItem>();
    t.dryer->Offset = {-1.45f, 0.42f};
    dryer.AddComponent<game::RotateLoop>();
    dryer.AddComponent<game::Hairdryer>().name = "hair-dryer";
    GameObject& air = Rt().CreateObject("air", &dryer.transform);
    air.transform.localPosition = {-1.5f, 0.42f, 0};
    auto& airFx = Particles(air, "bath/air", 2);
    airFx.emissionRate = 28;
    airFx.startLifetime = {0.35f, 0.5f};
    airFx.startSpeed = {3.5f, 4.5f};
    airFx.startSize = {0.45f, 0.6f};
    airFx.direction = 180;
    airFx.spread = 12;
    airFx.endColor = {1, 1, 1, 0};
    airFx.simulationSpace = engine::SimulationSpace::World;
    dryer.AddComponent<game::ShinyVFS>().Shiny = &airFx;
    dryer.SetActive(false);

    // The beauty device: its glowing head smooths the wrinkles, leaving a trail of sparkles.
    GameObject& device =
        SpriteObject("美容仪", "bath/device", kToolHome + Vec3{0.3f, 0.3f, 0}, 3, "Foreground");
    t.device = &device.AddComponent<game::ScratchItem>();
    t.device->Offset = {0, 1.12f};
    device.AddComponent<game::RotateLoop>();
    device.AddComponent<game::EffectSound>().name = "sparkle";
    GameObject& sparks = Rt().CreateObject("sparkles", &device.transform);
    sparks.transform.localPosition = {0, 1.12f, 0};
    auto& sparkFx = Particles(sparks, "bath/sparkle", 3);
    sparkFx.emissionRate = 22;
    sparkFx.startLifetime = {0.5f, 0.8f};
    sparkFx.startSpeed = {0.4f, 1.2f};
    sparkFx.startSize = {0.25f, 0.45f};
    sparkFx.endSizeScale = 0.2f;
    sparkFx.spread = 180;
    sparkFx.angularVelocity = {-180, 180};
    sparkFx.shapeRadius = 0.4f;
    sparkFx.simulationSpace = engine::SimulationSpace::World;
    device.AddComponent<game::ShinyVFS>().Shiny = &sparkFx;
    device.SetActive(false);

    // The face mask waits on the tray and flies onto the face when tapped; its wrinkles lie on the face.
    const Vec3 face = LayerCentre(265, 160, 270, 290);
    GameObject& wrinkles = SpriteObject("面膜褶皱", "bath/wrinkles", face, kWrinkles);
    t.wrinkles = &wrinkles.AddComponent<engine::ScratchLayer>();
    t.wrinkles->brushRadius = BrushPixels(62);
    wrinkles.SetActive(false);

    GameObject& maskGo = SpriteObject("mask", "bath/mask", kMaskStart, kMask);
    maskGo.transform.localScale = {kMaskStartScale, kMaskStartScale, 1};
    // A finger-sized tap area (over 144 px across) around the small mask waiting on the tray.
    auto& maskCollider = Polygon(maskGo, Ellipse(1.35f, 1.5f));
    t.mask = &maskGo.AddComponent<game::Mask>();
    t.mask->p2d = &maskCollider;
    t.mask->targetPosition = face;
    t.mask->targetScale = {1, 1, 1};
    t.mask->startPositon = kMaskStart;
    t.mask->startScale = {kMaskStartScale, kMaskStartScale, 1};
    t.mask->面膜褶皱 = &wrinkles;
    t.mask->美容仪 = &device;
    maskGo.SetActive(false);
    return t;
}

struct Effects {
    engine::ParticleSystem *shower, *shiny;
};

Effects BuildEffects() {
    Effects e{};
    GameObject& shower = Rt().CreateObject("Shower");
    shower.transform.localPosition = {2.85f, 4.1f, 0};
    e.shower = &Particles(shower, "bath/drop", 0);
    e.shower->emissionRate = 70;
    e.shower->maxParticles = 180;
    e.shower->startLifetime = {0.7f, 0.9f};
    e.shower->startSpeed = {5.5f, 7};
    e.shower->startSize = {0.2f, 0.3f};
    e.shower->direction = 236;
    e.shower->spread = 12;
    e.shower->shapeRadius = 0.25f;
    e.shower->gravity = {0, -6};
    e.shower->endColor = {1, 1, 1, 0.5f};
    e.shower->simulationSpace = engine::SimulationSpace::World;

    GameObject& shiny = Rt().CreateObject("Shiny");
    shiny.transform.localPosition = GirlPoint(400, 420);
    e.shiny = &Particles(shiny, "bath/sparkle", 1);
    e.shiny->emissionRate = 9;
    e.shiny->startLifetime = {1.0f, 1.6f};
    e.shiny->startSpeed = {0.1f, 0.4f};
    e.shiny->startSize = {0.35f, 0.7f};
    e.shiny->endSizeScale = 0.1f;
    e.shiny->spread = 180;
    e.shiny->shapeRadius = 3.2f;
    e.shiny->startRotation = {0, 90};
    e.shiny->angularVelocity = {-60, 60};
    return e;
}

// ---- the UI -----------------------------------------------------------------------------------------

struct BathUi {
    engine::Button *next, *restart, *back;
    game::FlyToUI* coin;
};

engine::Button& ArtButton(engine::Transform& parent, const std::string& name, const std::string& art,
                          ui::Place place) {
    // The art is the button's child, so a pulse can breathe it without moving the button.
    engine::GameObject& go = ui::Element(parent, name, place);
    engine::UiImage& img = ui::Image(go.transform, "art", art, {{0.5f, 0.5f}, {0, 0}, {}});
    engine::RectOf(go)->SetSize(engine::RectOf(img.gameObject())->size());
    return go.AddComponent<engine::Button>();
}

BathUi BuildUi(GameObject& topBar) {
    BathUi u{};
    GameObject& canvas = engine::CreateCanvas(Rt(), "BathCanvas", shell::kSceneUiOrder);
    u.next = &ArtButton(canvas.transform, "nextButton", "kit/next_button", {{1, 0}, {-60, 150}, {}});
    u.next->gameObject().AddComponent<game::ButtonPulse>();
    u.next->gameObject().AddComponent<game::NextButton>();
    u.next->gameObject().SetActive(false);
    u.restart =
        &ui::Button(canvas.transform, "restartButton", "kit/restart_button", {{0, 1}, {40, -270}, {}});
    u.restart->gameObject().AddComponent<game::Misc::NotchFit>().bias = 90;
    // The back button's canvas lies over the record view, so the player can always leave.
    GameObject& backCanvas = engine::CreateCanvas(Rt(), "LevelBackCanvas", level_end::kRecordOrder + 1);
    u.back = &shell::BuildBackButton(backCanvas.transform);

    // The reward coin flies over the top bar to its counter.
    GameObject& coinCanvas = engine::CreateCanvas(Rt(), "CoinCanvas", shell::kTopBarOrder + 2);
    engine::UiImage& coinImg =
        ui::Image(coinCanvas.transform, "coin", "common/coin", {{0.5f, 0.5f}, {0, -150}, {2.5f, 2.5f}});
    coinImg.raycastTarget = false;
    coinImg.gameObject().transform.localScale = {0, 0, 0};  // invisible until it pays
    u.coin = &coinImg.gameObject().AddComponent<game::FlyToUI>();
    if (engine::Transform* money = topBar.transform.Find("CoinPanel/money"))
        u.coin->target = engine::RectOf(money->gameObject());
    return u;
}

void BuildBath(engine::Scene& scene, std::shared_ptr<void> prepared) {
    shell::AdoptArt(scene, prepared);
    // Beyond the walls (a very wide window) the room's paint continues.
    shell::AddFittedCamera().backgroundColor = engine::Color::Hex(0xFFF1E6);
    BuildRoom();
    const Girl girl = BuildGirl();
    const Tools tools = BuildTools();
    const Effects fx = BuildEffects();

    shell::BuildFadeView(kMainScene);
    GameObject& topBar = shell::BuildTopBar();
    shell::RegisterTopBarPopups();
    const BathUi u = BuildUi(topBar);
    const level_end::RecordView record = level_end::BuildRecordView();
    level_end::RegisterEndPopup();

    GameObject& go = Rt().CreateObject("CareManager");
    auto& care = go.AddComponent<game::CareManager>();
    care.nextButton = u.next;
    // Each done step: she smiles, sparkles pop at her and a chime plays as the next button appears.
    GameObject& cheer = Rt().CreateObject("StepCelebration");
    auto& celebration = cheer.AddComponent<game::StepCelebration>();
    celebration.watch = &u.next->gameObject();
    celebration.girl = scene.Find("girl");
    care.restartButton = u.restart;
    care.backButton = u.back;
    care.Ball = tools.ball;
    care.ballItem = tools.ballItem;
    care.泡沫 = girl.foam;
    care.面膜褶皱 = tools.wrinkles;
    care.污垢 = girl.dirt;
    care.吹风机 = tools.dryer;
    care.美容仪 = tools.device;
    care.脏前发 = girl.hairFrontDirty;
    care.脏后发 = girl.hairBackDirty;
    care.前发 = girl.hairFront;
    care.后发 = girl.hairBack;
    care.头巾 = girl.headscarf;
    care.mask = tools.mask;
    care.coin = u.coin;
    care.Shower = fx.shower;
    care.Shiny = fx.shiny;
    care.CaptureImage = record.CaptureImage;
    care.recordView = record.recordView;
}

std::shared_ptr<void> PrepareBath(const engine::SceneLoadContext& ctx) {
    return shell::PrepareArt(ctx, {"bath", "kit", "common", "character@100", "character/body@100"});
}

#else

void BuildBath(engine::Scene&, std::shared_ptr<void>) { AddMainCamera(); }
std::nullptr_t PrepareBath = nullptr;

#endif

}  // namespace

engine::SceneDef HandWrittenBathDef() { return {"Bath", PrepareBath, BuildBath}; }

}  // namespace content
