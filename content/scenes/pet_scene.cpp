// Build index 5, "Pet": the pet yard (PetManager, the two dogs and their bubbles).
//
// A lawn behind a picket fence: the kennel and dog 1's bed at the upper left, dog 2's bed at the upper
// right, the water bowl at the lower left and the food bowl at the lower right. The dogs wander between
// four points in the middle of the lawn and may be dragged anywhere between the fence and the bottom of
// the screen. Each dog is the character art's dog (DogRig) on its Pet object; its need bubbles float
// above it (layer 8, the bubbles' own ray) and its sleep countdown is a UI panel kept over it.
//
// Each dog has its own bowl side and bed, so two dogs caring at once never stand in each other.
#include <memory>
#include <string>

#include "content/scenes/scene_helpers.h"
#include "content/scenes/scene_list.h"

#if GT_HAVE_GAME_PETS && GT_HAVE_GAME_SHELL
#include "content/scenes/shell_ui.h"
#include "content/scenes/ui_kit.h"
#include "engine/physics/physics.h"
#include "engine/render/render.h"
#include "engine/ui/ui.h"
#include "game/kit/kit.h"
#include "game/pets/pets.h"
#endif

namespace content {
namespace {

#if GT_HAVE_GAME_PETS && GT_HAVE_GAME_SHELL

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

engine::Runtime& Rt() { return engine::Runtime::Current(); }

// ---- layout (world units; the screen is 10.8 x 19.2, the top bar above y 7.6) ----------------------

const Vec3 kPoints[4] = {{-2.5f, 0.3f, 0}, {2.5f, 0.6f, 0}, {-2.3f, -3.4f, 0}, {2.4f, -3.1f, 0}};
const Vec3 kKennel{-3.45f, 2.15f, 0};
const Vec3 kBeds[2] = {{-0.35f, 1.75f, 0}, {3.25f, 1.95f, 0}};
const Vec3 kWaterBowl{-2.5f, -6.7f, 0};
const Vec3 kFoodBowl{2.5f, -6.7f, 0};
// Where a dog stands to lap: its snout over the bowl, from its own side.
const Vec3 kDrinkSpots[2] = {{-0.75f, -5.95f, 0}, {-4.25f, -5.95f, 0}};
const Vec3 kEatSpots[2] = {{0.75f, -5.95f, 0}, {4.25f, -5.95f, 0}};
// Lying on its bed: the body's centre sits a little above the cushion's.
const Vec3 kSleepAt[2] = {{-0.35f, 2.1f, 0}, {3.25f, 2.3f, 0}};
constexpr float kBandTop = 2.2f;
constexpr float kBandBottom = -8.6f;
constexpr int kFraming = 70;
constexpr int kBubbleLayer = 8;
const Vec3 kBubblesAbove{0, 1.55f, 0};

enum Order : int { kProps = 0, kBowls = 2 };

GameObject& Spot(const std::string& name, Vec3 at, engine::Transform* parent = nullptr) {
    GameObject& go = Rt().CreateObject(name, parent);
    go.transform.localPosition = at;
    return go;
}

GameObject& SpriteObject(const std::string& name, const std::string& art, Vec3 at, int order,
                         const char* layer = "Default", engine::Transform* parent = nullptr) {
    GameObject& go = Spot(name, at, parent);
    auto& sr = go.AddComponent<engine::SpriteRenderer>(ui::Art(art));
    sr.sortingLayerName = layer;
    sr.sortingOrder = order;
    return go;
}

// ---- the yard ---------------------------------------------------------------------------------------

struct Props {
    engine::Transform *waterBowl, *foodBowl, *beds[2];
};

Props BuildYard() {
    Props p{};
    SpriteObject("yard", "pets/yard", {0, 0, 0}, 0, "Background");
    SpriteObject("kennel", "pets/kennel", kKennel, kProps);
    for (int i = 0; i < 2; ++i) {
        p.beds[i] = &SpriteObject("bed" + std::to_string(i + 1), "pets/bed", kBeds[i], kProps).transform;
        p.beds[i]->localScale = {0.85f, 0.85f, 1};
    }
    p.waterBowl = &SpriteObject("waterBowl", "pets/bowl_water", kWaterBowl, kBowls).transform;
    p.foodBowl = &SpriteObject("foodBowl", "pets/bowl_food", kFoodBowl, kBowls).transform;
    return p;
}

// ---- a dog --------------------------------------------------------------------------------------------

struct PetUi {
    GameObject* canvas;
    GameObject* coins;
};

template <class T>
T& NeedBubble(GameObject& bubbles, const std::string& name, const std::string& art) {
    GameObject& go = SpriteObject(name, art, {0, 0, 0}, 40, "Foreground", &bubbles.transform);
    go.layer = kBubbleLayer;
    auto& box = go.AddComponent<engine::BoxCollider2D>();
    box.size = {1.5f, 1.6f};
    box.offset = {0, 0.8f};
    go.AddComponent<game::BubbleTranslateLoop>();
    T& b = go.AddComponent<T>();
    b.b2d = &box;
    go.SetActive(false);
    return b;
}

game::Pet& BuildPet(int i, const Props& props, engine::Transform* top, engine::Transform* buttom,
                    const std::vector<engine::Transform*>& points, const PetUi& ui) {
    const std::string n = std::to_string(i + 1);
    const int startPoint = i == 0 ? 0 : 3;
    GameObject& spots = Spot("Pet" + n + "Spots", {0, 0, 0});
    engine::Transform& sleepAt = Spot("sleepPosition", kSleepAt[i], &spots.transform).transform;
    engine::Transform& drinkAt = Spot("drinkLoaction", kDrinkSpots[i], &spots.transform).transform;
    engine::Transform& eatAt = Spot("eatLocation", kEatSpots[i], &spots.transform).transform;

    GameObject& go = Spot("Pet" + n, points[size_t(startPoint)]->position());
    auto& box = go.AddComponent<engine::BoxCollider2D>();
    box.size = {3.2f, 2.0f};
    box.offset = {0, 0.05f};
    auto& animator = go.AddComponent<engine::Animator>();

    // The dog itself: its body sprite is the rig's root, named as the yard controller's field.
    GameObject& body = Rt().CreateObject("pet" + n, &go.transform);
    auto& rig = body.AddComponent<game::DogRig>();
    rig.dog = "dog" + n;
    rig.framing = kFraming;
    rig.eyeName = "pet" + n + "eye";
    body.AddComponent<engine::SpriteRenderer>(ui::Art(game::DogRig::Folder(kFraming) + "/dog" + n + "_body"));
    rig.Build();
    animator.controller = game::DogRig::Controller(body.name, kFraming, rig.eyeName);

    GameObject& bubbles = Spot("Bubbles", kBubblesAbove, &go.transform);
    auto& drink = NeedBubble<game::DrinkBubble>(bubbles, "drinkBubble", "pets/bubble_water");
    drink.drinkLoaction = &drinkAt;
    drink.toolLocation = props.waterBowl;
    auto& eat = NeedBubble<game::EatBubble>(bubbles, "eatBubble", "pets/bubble_food");
    eat.eatLocation = &eatAt;
    eat.toolLocation = props.foodBowl;
    auto& sleep = NeedBubble<game::SleepBubble>(bubbles, "sleepBubble", "pets/bubble_sleep");
    sleep.sleepLocation = &sleepAt;
    sleep.toolLocation = props.beds[i];

    // The countdown: its tap area over the dog, its panel (art, bar, text, video button) on the canvas.
    GameObject& cd = Spot("countDownBubble", {0, 0.2f, 0}, &bubbles.transform);
    // The tap area is the panel's upper half (moon, time, bar): the video button below it is its own.
    auto& cdBox = cd.AddComponent<engine::BoxCollider2D>();
    cdBox.size = {3.0f, 1.0f};
    cdBox.offset = {0, 1.55f};
    GameObject& panel = ui::Element(ui.canvas->transform, "countDownPanel" + n, {{0.5f, 0.5f}, {0, 0}, {320, 230}});
    engine::RectOf(panel)->pivot = {0.5f, 0.08f};
    ui::Image(panel.transform, "panel", "pets/countdown_panel", {{0.5f, 0.5f}, {0, 0}, {}}).raycastTarget = false;
    GameObject& bar = ui::Element(panel.transform, "Progressor", {{0.5f, 0.5f}, {30, 40}, {220, 30}});
    ui::Image(bar.transform, "back", "pets/bar_back", {{0.5f, 0.5f}, {0, 0}, {220, 30}}).raycastTarget = false;
    GameObject& fillArea = ui::Element(bar.transform, "fillArea", {{0.5f, 0.5f}, {0, 0}, {204, 16}});
    engine::UiImage& fill = ui::Image(fillArea.transform, "fill", "pets/bar_fill", {{0.5f, 0.5f}, {0, 0}, {204, 16}});
    fill.raycastTarget = false;
    auto& progress = bar.AddComponent<engine::ProgressBar>();
    progress.fillRect = engine::RectOf(fill.gameObject());
    engine::UiText& text = ui::Text(panel.transform, "timeText", "5:0", {{0.5f, 0.5f}, {30, 85}, {200, 56}}, 46,
                                    engine::Color::Hex(0x5b3868));
    engine::Button& rv = ui::Button(panel.transform, "rvButton", "pets/video_button", {{0.5f, 0.5f}, {0, -36}, {}});
    auto& countdown = cd.AddComponent<game::CountDownBubble>();
    countdown.timeText = &text;
    countdown.Progressor = &progress;
    countdown.rvButton = &rv;
    countdown.b2d = &cdBox;
    cd.AddComponent<game::ScreenAnchor>().panel = &panel;
    panel.SetActive(false);
    cd.SetActive(false);
    sleep.countDownBubble = &countdown;

    // Its coin rises from the dog and flies over the top bar to the counter.
    GameObject& holder = ui::Fill(ui.coins->transform, "Pet" + n + "Coin");
    engine::UiImage& coinImg = ui::Image(holder.transform, "coin", "common/coin", {{0.5f, 0.5f}, {0, 0}, {2.5f, 2.5f}});
    coinImg.raycastTarget = false;
    coinImg.gameObject().transform.localScale = {0, 0, 0};

    auto& pet = go.AddComponent<game::Pet>();
    pet.animator = &animator;
    pet.b2d = &box;
    pet.top = top;
    pet.buttom = buttom;
    pet.currentPointIndex = startPoint;
    pet.sleepPosition = &sleepAt;
    pet.index = i + 1;
    pet.eatBubble = &eat.gameObject();
    pet.drinkBubble = &drink.gameObject();
    pet.sleepBubble = &sleep.gameObject();
    pet.countDownBubble = &cd;
    pet.coin = &coinImg.gameObject().AddComponent<game::FlyToUI>();
    pet.rig = &body.transform;
    pet.rigFacesRight = true;
    countdown.Pet = &pet;
    return pet;
}

void BuildPetYard(engine::Scene& scene, std::shared_ptr<void> prepared) {
    shell::AdoptArt(scene, prepared);
    shell::AddFittedCamera().backgroundColor = engine::Color::Hex(0x8fd46a);
    const Props props = BuildYard();

    shell::BuildFadeView(kMainScene);
    GameObject& topBar = shell::BuildTopBar();
    shell::RegisterTopBarPopups();

    PetUi ui{};
    ui.canvas = &engine::CreateCanvas(Rt(), "PetCanvas", shell::kSceneUiOrder);
    ui.coins = &engine::CreateCanvas(Rt(), "CoinCanvas", shell::kTopBarOrder + 2);
    engine::Button& home = shell::BuildBackButton(ui.canvas->transform, "homeButton");

    GameObject& yardPoints = Spot("PointList", {0, 0, 0});
    std::vector<engine::Transform*> points;
    for (int i = 0; i < 4; ++i) points.push_back(&Spot("Point" + std::to_string(i), kPoints[i], &yardPoints.transform).transform);
    engine::Transform& top = Spot("top", {0, kBandTop, 0}).transform;
    engine::Transform& buttom = Spot("buttom", {0, kBandBottom, 0}).transform;

    game::Pet& pet1 = BuildPet(0, props, &top, &buttom, points, ui);
    game::Pet& pet2 = BuildPet(1, props, &top, &buttom, points, ui);
    engine::RectTransform* money = nullptr;
    if (engine::Transform* m = topBar.transform.Find("CoinPanel/money")) money = engine::RectOf(m->gameObject());
    pet1.coin->target = money;
    pet2.coin->target = money;

    GameObject& go = Rt().CreateObject("PetManager");
    auto& manager = go.AddComponent<game::PetManager>();
    manager.isStayList = {true, false, false, true};
    manager.PointList = points;
    manager.homeButton = &home;
    auto sprite = [](game::Pet& p, const std::string& name) {
        engine::Transform* t = p.transform().Find(name);
        return t ? t->gameObject().GetComponent<engine::SpriteRenderer>() : nullptr;
    };
    manager.pet1 = sprite(pet1, "pet1");
    manager.pet2 = sprite(pet2, "pet2");
    manager.pet1eye = sprite(pet1, "pet1/head/pet1eye");
    manager.pet2eye = sprite(pet2, "pet2/head/pet2eye");
}

std::shared_ptr<void> PreparePetYard(const engine::SceneLoadContext& ctx) {
    return shell::PrepareArt(ctx, {"pets", game::DogRig::Folder(kFraming), "common"});
}

#else

void BuildPetYard(engine::Scene&, std::shared_ptr<void>) { AddMainCamera(); }
std::nullptr_t PreparePetYard = nullptr;

#endif

}  // namespace

void RegisterPetScene(SceneRegistry& registry) {
    registry.Register(kPetScene, {"Pet", PreparePetYard, BuildPetYard});
}

}  // namespace content
