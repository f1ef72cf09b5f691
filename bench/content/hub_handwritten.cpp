// The hub as it was built before it became a description: the hand-written builder, kept only so that
// the start benchmark can start on both side by side in one run (bench/content/scene_build_bench.cpp).
#include <cmath>
#include <memory>
#include <string>

#include "content/scenes/scene_list.h"
#include "bench/content/handwritten.h"
#include "content/scenes/shell_ui.h"
#include "content/scenes/ui_kit.h"
#include "content/settings.h"
#include "engine/physics/physics.h"
#include "engine/render/render.h"
#include "engine/tween/tweens.h"
#include "engine/ui/ui.h"
#include "game/behaviours/teach_view.h"
#include "game/monetize/max_ad.h"
#include "game/shell/shell.h"
#include "game/state/data_manager.h"

namespace content {
namespace {

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

// Looks the current runtime up on each call, so no builder here keeps a reference to one from an
// earlier session.
engine::Runtime& Rt() { return engine::Runtime::Current(); }

// Makes one sprite object for the town and returns it, so the caller can add a collider and
// behaviours. The position is local: under a parent it counts from that parent's origin, as for
// the pictures inside the thought bubble.
GameObject& SpriteObject(const std::string& name, const std::string& art, Vec3 position, int order,
                         engine::Transform* parent = nullptr, const char* layer = "Default") {
    GameObject& go = Rt().CreateObject(name, parent);
    go.transform.localPosition = position;
    auto& sr = go.AddComponent<engine::SpriteRenderer>(ui::Art(art));
    sr.sortingLayerName = layer;
    sr.sortingOrder = order;
    return go;
}

// A house-shaped tap area over a sprite whose pivot is its bottom centre.
void HouseCollider(GameObject& go, float w, float h, float eaves) {
    // The outline runs from the bottom left up the right wall, over the ridge and down. `eaves` is
    // the fraction of the height where the walls end: a 4 by 4 house with 0.62 has walls 2.48 high
    // and its ridge at (0, 4).
    auto& p = go.AddComponent<engine::PolygonCollider2D>();
    p.SetPoints({{-w / 2, 0}, {w / 2, 0}, {w / 2, h * eaves}, {0, h}, {-w / 2, h * eaves}});
}

// Approximates a circle with twelve points, one every 30 degrees. The corners lie on the radius
// and the flats a little inside it: for r = 0.72 the middle of a side is about 0.695 from the
// centre.
void RoundCollider(GameObject& go, float r, Vec2 centre = {0, 0}) {
    auto& p = go.AddComponent<engine::PolygonCollider2D>();
    std::vector<Vec2> pts;
    for (int i = 0; i < 12; ++i) {
        const float a = float(i) * 3.14159265f / 6.f;
        pts.push_back({centre.x + r * std::cos(a), centre.y + r * std::sin(a)});
    }
    p.SetPoints(std::move(pts));
}

// A gentle endless float, so the bubbles look alive.
void Bob(GameObject& go, float height, float seconds, float delay) {
    // The rest position is read once, here, so the object must already be placed; the target is
    // built from it, with x and z unchanged. One rise takes `seconds`, and the yoyo brings it back
    // in as long again.
    const Vec3 p = go.transform.localPosition;
    engine::Tweens::LocalMove(go, {p.x, p.y + height, p.z}, seconds)
        .SetEase(engine::Ease::InOutSine)
        .SetLoops(-1, engine::LoopType::Yoyo)
        .SetDelay(delay);
}

// A single looping state for the thought bubble. Its scale peaks at 1.06 halfway and is back at 1
// exactly at the clip's end, so the loop joins without a jump; change the length and the last key
// together.
std::shared_ptr<const engine::AnimatorController> BreatheController() {
    auto c = std::make_shared<engine::AnimatorController>();
    engine::AnimClip clip;
    clip.length = 1.6f;
    clip.loop = true;
    // Both axes get the same keys, which keeps the picture's proportions while it swells.
    for (auto prop : {engine::AnimProperty::ScaleX, engine::AnimProperty::ScaleY})
        clip.floats.push_back({"", prop, {{0, 1}, {0.8f, 1.06f}, {1.6f, 1}}});
    c->states.push_back({"Breathe", clip});
    return c;
}

// Two states: a still one, and a looping tap entered through a trigger. The trigger, the tap state
// and the transition's target all use the string "StoryTeach", so renaming one means renaming them
// all.
std::shared_ptr<const engine::AnimatorController> TeachHandController() {
    auto c = std::make_shared<engine::AnimatorController>();
    engine::AnimClip idle;
    idle.length = 1;
    idle.floats.push_back({"", engine::AnimProperty::ScaleX, {{0, 1}}});
    engine::AnimClip tap;
    tap.length = 0.9f;
    tap.loop = true;
    // One tap: press down to 0.82 by 0.35 s, hold until 0.5 s, then release to full size at 0.9 s,
    // which is also the clip's length, so repeated taps run on smoothly.
    for (auto prop : {engine::AnimProperty::ScaleX, engine::AnimProperty::ScaleY})
        tap.floats.push_back({"", prop, {{0, 1}, {0.35f, 0.82f}, {0.5f, 0.82f}, {0.9f, 1}}});
    c->states.push_back({"Idle", idle});
    c->states.push_back({"StoryTeach", tap});
    c->triggers.push_back("StoryTeach");
    engine::AnimTransition t;
    t.to = "StoryTeach";
    t.conditions.push_back({"StoryTeach", engine::ConditionKind::Trigger});
    // No blend time, so the tap starts from its first key and is not mixed with the still state.
    t.duration = 0;
    c->transitions.push_back(t);
    return c;
}

// One row of the town. `base` is the bottom centre of the building, while w, h and eaves shape
// only the tap area: changing them does not resize the drawn art.
struct BuildingDef {
    const char* name;
    const char* art;
    int scene;
    Vec2 base;
    float w, h, eaves;
};

constexpr BuildingDef kBuildings[] = {
    {"BathBuilding", "main/bath_house", kBathScene, {-2.65f, 2.75f}, 4.0f, 4.0f, 0.62f},
    {"MakeUpBuilding", "main/makeup_salon", kMakeUpScene, {2.65f, 2.75f}, 4.0f, 4.0f, 0.62f},
    {"ManicureBuilding", "main/nail_salon", kManicureScene, {-2.65f, -1.95f}, 4.0f, 4.0f, 0.62f},
    {"DressingBuilding", "main/boutique", kDressingScene, {2.65f, -1.95f}, 4.0f, 4.0f, 0.62f},
    {"PetBuilding", "main/pet_yard", kPetScene, {2.6f, -7.75f}, 4.8f, 3.6f, 0.7f},
};

// Spot i belongs to bubble i, whose art and story name carry the same number. The length must stay
// in step with the loop in BuildStoryBubbles.
constexpr Vec2 kStoryBubbleSpots[5] = {{0, 2.35f}, {-4.35f, 2.2f}, {4.35f, 2.2f}, {0.05f, -3.0f}, {0, 5.4f}};

void BuildTown(GameObject& town, engine::Camera& cam) {
    // Four bands, rasterized in parallel when the scene loads, fitted together to cover any screen.
    GameObject& bg = Rt().CreateObject("Background", &town.transform);
    bg.transform.localPosition = {0, 0, 5};
    // Band i is placed at y = 9.6 - 4.8i: 9.6, 4.8, 0 and -4.8. The step has to match the height
    // of the band art, or gaps and overlaps appear.
    for (int i = 0; i < 4; ++i)
        SpriteObject("Background" + std::to_string(i), "main/bg_" + std::to_string(i), {0, 9.6f - 4.8f * float(i), 0}, 0,
                     &bg.transform, "Background");
    bg.AddComponent<game::BackgroundCover>();
    (void)cam;

    // The object sits at the building's base, so the collider's floor at local y = 0 meets the
    // foot of the art.
    for (const BuildingDef& b : kBuildings) {
        GameObject& go = SpriteObject(b.name, b.art, {b.base.x, b.base.y, 0}, 0, &town.transform);
        HouseCollider(go, b.w, b.h, b.eaves);
        go.AddComponent<game::Buliding>().SceneIndex = b.scene;
    }

    // Sorting order 1 puts the blanket under the book and the girl, which both use 2.
    SpriteObject("Blanket", "main/blanket", {-0.75f, -8.45f, 1}, 1, &town.transform);
    GameObject& book = SpriteObject("Book", "main/book", {-0.75f, -8.55f, 0}, 2, &town.transform);
    // The circle is raised to lie over the book instead of around its foot: it reaches from 0.25
    // below the object's origin to 1.35 above it.
    RoundCollider(book, 0.8f, {0, 0.55f});
    // The collider is looked up on the object, so RoundCollider has to run first.
    book.AddComponent<game::Book>().p2d = book.GetComponent<engine::PolygonCollider2D>();

    SpriteObject("Girl", "main/girl", {-3.75f, -8.35f, 0}, 2, &town.transform);
}

// Makes the five bubbles hidden and hands them to the manager. Each gets a story of its own with
// one picture, the same art the bubble itself shows.
void BuildStoryBubbles(GameObject& town, game::StoryBubbleManager& manager) {
    for (int i = 0; i < 5; ++i) {
        const std::string art = "main/story_bubble_" + std::to_string(i);
        GameObject& go = SpriteObject("StoryBubble" + std::to_string(i), art,
                                      {kStoryBubbleSpots[i].x, kStoryBubbleSpots[i].y, 0}, 10, &town.transform);
        RoundCollider(go, 0.72f);
        auto& bubble = go.AddComponent<game::StoryBubble>();
        bubble.index = i;
        bubble.p2d = go.GetComponent<engine::PolygonCollider2D>();
        auto story = std::make_shared<game::Story>();
        story->name = "Story" + std::to_string(i);
        story->SpriteList.push_back(ui::Art(art));
        bubble.Story = story;
        // Each bubble has its own pace and start, so they drift out of step: bubble 0 rises in 1.3
        // s at once, bubble 4 in 1.9 s after a 0.8 s delay.
        Bob(go, 0.18f, 1.3f + 0.15f * float(i), 0.2f * float(i));
        go.SetActive(false);  // the manager shows the ones that are due
        // Added in loop order, so a bubble's place in the list equals its `index`.
        manager.BubbleList.push_back(&go);
    }
}

// Builds the thought bubble with five pictures to choose from. Bubble, animator and pictures all
// start switched off, and the controller receives pointers to each of them.
void BuildAmbientBubble(GameObject& town, game::MainSceneController& controller) {
    GameObject& bubble = SpriteObject("bubble", "main/thought_bubble", {-2.25f, -3.35f, 0}, 12, &town.transform);
    auto& anim = bubble.AddComponent<engine::Animator>();
    anim.controller = BreatheController();
    anim.SetEnabled(false);
    const char* pictures[] = {"main/pic_duck", "main/pic_lipstick", "main/pic_polish", "main/pic_dress", "main/pic_bone"};
    for (const char* art : pictures) {
        std::string name = art;
        // Drops the folder and the "pic_" prefix: in "main/pic_duck" the slash is at 4, so the
        // text from 9 on gives "Picture_duck". Art named otherwise would be cut in the wrong
        // place.
        name = "Picture_" + name.substr(name.find('/') + 5);
        // As children of the bubble the pictures breathe along with it, and order 13 draws them
        // over its 12.
        GameObject& pic = SpriteObject(name, art, {0.12f, 0.12f, 0}, 13, &bubble.transform);
        pic.SetActive(false);
        controller.spriteList.push_back(pic.GetComponent<engine::SpriteRenderer>());
    }
    controller.bubble = &bubble;
    controller.bubbleAnimator = &anim;
    bubble.SetActive(false);
}

// Needs the book already built, since the hand follows it. The hand, the tip and its text share
// one root, which is registered as the "Teach" view.
void BuildTeachOverlay(GameObject& book) {
    engine::GameObject& canvasGo = engine::CreateCanvas(Rt(), "TeachCanvas", shell::kTeachOrder);
    auto& canvas = *canvasGo.GetComponent<engine::Canvas>();
    GameObject& root = ui::Fill(canvasGo.transform, "Teach");
    engine::UiImage& hand = ui::Image(root.transform, "TeachHand", "main/teach_hand", {{0.5f, 0.5f}, {0, 0}, {}});
    hand.raycastTarget = false;
    auto* handRect = engine::RectOf(hand.gameObject());
    // Placing and scaling both work from the pivot, so the tap animation shrinks the hand towards
    // the fingertip and the pointed spot stays still.
    handRect->pivot = {0.61f, 0.0f};  // the fingertip
    auto& follow = hand.gameObject().AddComponent<game::UiFollow>();
    follow.target = &book;
    follow.offset = {10, 80};
    auto& anim = hand.gameObject().AddComponent<engine::Animator>();
    anim.controller = TeachHandController();
    engine::UiImage& tip = ui::Image(root.transform, "TeachTip", "common/tip_panel", {{0.5f, 0}, {0, 560}, {}});
    tip.raycastTarget = false;
    ui::Text(tip.gameObject().transform, "TeachText", "Tap the book to see your stories!", {{0.5f, 0.5f}, {0, 0}, {640, 130}},
             46, ui::colors::kInk);
    auto& teach = canvasGo.AddComponent<game::TeachView>();
    teach.teachCanvas = &canvas;
    teach.teachAnimator = &anim;
    // Only the Canvas component is switched off; its object stays active, and with it the
    // TeachView attached there.
    canvas.SetEnabled(false);
    Rt().Get<engine::UiManager>().RegisterView(root, "General", "Teach", false);
}

// Builds the title screen with its Play button and gives the setting object the button to work
// with. The ground and the content are separate children, so LoadingView can fit the content by
// itself.
void BuildLoadingView(game::GameSetting& setting) {
    engine::GameObject& canvasGo = engine::CreateCanvas(Rt(), "LoadingCanvas", shell::kLoadingOrder);
    GameObject& root = ui::Element(canvasGo.transform, "Loading", {{0.5f, 0.5f}, {0, 0}, {2.3f * 1920, 1920}});
    // A plain pink ground over the town, opaque: a translucent fill over the whole screen cost the
    // software renderer almost a whole frame's budget, and a picture stretched over it more.
    // Screen-sized: the view's canvas counts in screen pixels once LoadingView has fitted it.
    const auto& screen = Rt().screen;
    ui::Rect(root.transform, "Panorama", {1, 0.86f, 0.92f, 1},
             {{0.5f, 0.5f}, {0, 0}, {float(screen.width), float(screen.height)}});
    GameObject& content = ui::Element(root.transform, "Content", {{0.5f, 0.5f}, {0, 0}, {1080, 1920}});
    ui::Image(content.transform, "LoadingArt", "main/loading_art", {{0.5f, 0.5f}, {0, -60}, {}}).raycastTarget = false;
    // Made before the title so it lies beneath it, shifted 6 right and 8 down.
    ui::Text(content.transform, "TitleShadow", "Glow Town", {{0.5f, 0.5f}, {6, 596}, {1000, 220}}, 150, {0.55f, 0.2f, 0.45f, 0.6f});
    ui::Text(content.transform, "Title", "Glow Town", {{0.5f, 0.5f}, {0, 604}, {1000, 220}}, 150, ui::colors::kWhite);
    ui::Text(content.transform, "Tagline", "Bath, make-up, nails, outfits and puppies!", {{0.5f, 0.5f}, {0, 470}, {900, 90}},
             44, ui::colors::kInk, false);
    engine::Button& start = ui::Button(content.transform, "StartButton", "common/start_button", {{0.5f, 0.5f}, {0, -640}, {}},
                                       "Play", 84);
    // Moves the caption off centre on the button art; a button without a "Label" child is left as
    // it is.
    if (auto* label = start.gameObject().transform.Find("Label")) engine::RectOf(label->gameObject())->SetAnchoredPosition({40, 6});
    game::GameSetting* gs = &setting;
    // The callback holds a plain pointer to the setting component, so it may run only while that
    // component is alive.
    start.onClick.AddListener(setting, [gs] { gs->ShowGeneralView(); });
    setting.StartButton = &start;
    auto& lv = root.AddComponent<game::LoadingView>();
    lv.Scaler = canvasGo.GetComponent<engine::CanvasScaler>();
    lv.fitContent = &content;
    engine::View& v = Rt().Get<engine::UiManager>().RegisterView(root, "General", "Loading", false);
    v.hideDuration = 0.3f;
}

// Once per process run: the ad driver and the revenue counters, on an object that survives scene loads.
void MakeRunObjects() {
    game::ShellState& state = game::ShellState::S();
    if (state.adDriverMade) return;
    // Set before the object is built, so a later hub load that finds it set leaves at the check
    // above and makes no second driver.
    state.adDriverMade = true;
    const Settings& s = CurrentSettings();
    GameObject& go = Rt().CreateObject("Ads");
    Rt().DontDestroyOnLoad(go);
    go.AddComponent<game::DataManager>();
    auto& ad = go.AddComponent<game::Monetize::MaxAd>();
    ad.sdkKey = s.sdkKey;
    ad.enableRevenueCollecting = s.revenueCollecting;
    ad.enableBanner = s.enabled.banner;
    // Each ad format has one unit id in the settings, and it fills both the Android and the iOS
    // field.
    ad.androidBannerAdUnitId = ad.iosBannerAdUnitId = s.units.banner;
    ad.bannerPosition = s.bannerPosition;
    ad.enableMediumBanner = s.enabled.mrec;
    ad.androidMediumBannerAdUnitId = ad.iosMediumBannerAdUnitId = s.units.mrec;
    ad.mediumBannerPosition = s.mrecPosition;
    ad.enableInterstitial = s.enabled.interstitial;
    ad.androidInterstitialAdUnitId = ad.iosInterstitialAdUnitId = s.units.interstitial;
    ad.enableExtraInterstitial = s.enabled.extra;
    ad.androidExtraInterstitialAdUnitId = ad.iosExtraInterstitialAdUnitId = s.units.extra;
    ad.enableRv = s.enabled.rv;
    ad.androidRvAdUnitId = ad.iosRvAdUnitId = s.units.rv;
    // Adds to the stored total by reading it and writing it back: with 1.5 stored, an amount of
    // 0.25 writes 1.75. It captures nothing, so it does not depend on this function's locals.
    ad.addRevenue = [](float amount) { game::DataManager::SetIaa(game::DataManager::Iaa() + amount); };
}

// The order matters: the art is adopted before any builder asks for a sprite, and the setting,
// controller and manager exist before the builders that fill in their fields.
void BuildMain(engine::Scene& scene, std::shared_ptr<void> prepared) {
    shell::AdoptArt(scene, prepared);
    MakeRunObjects();

    // The start-up object first: its Start sets the mixer before anything plays.
    GameObject& settingGo = Rt().CreateObject("GameSetting");
    auto& setting = settingGo.AddComponent<game::GameSetting>();
    GameObject& controllerGo = Rt().CreateObject("MainSceneController");
    auto& controller = controllerGo.AddComponent<game::MainSceneController>();
    auto& manager = controllerGo.AddComponent<game::StoryBubbleManager>();

    engine::Camera& cam = shell::AddFittedCamera();
    cam.backgroundColor = {0.55f, 0.82f, 0.98f, 1};
    GameObject& town = Rt().CreateObject("Town");
    BuildTown(town, cam);
    BuildStoryBubbles(town, manager);
    BuildAmbientBubble(town, controller);
    // Finds the book by name and dereferences the result, so BuildTown must have run and the name
    // "Book" must stay the same in both places.
    BuildTeachOverlay(*scene.Find("Book"));

    shell::BuildTopBar();
    shell::RegisterTopBarPopups();
    BuildLoadingView(setting);
    shell::BuildFadeView(kMainScene);
}

}  // namespace

// The first callback prepares the art and its result reaches BuildMain as `prepared`. The two
// groups listed match the "main/" and "common/" prefixes used by the builders here; art from
// another folder needs its group added.
engine::SceneDef HandWrittenHubDef() {
    return {"Main", [](const engine::SceneLoadContext& ctx) { return shell::PrepareArt(ctx, {"main", "common"}); }, BuildMain};
}

}  // namespace content
