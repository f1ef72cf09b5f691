/*
 * Builds the interface pieces scenes have in common and wires them to their game components. Art
 * travels in two steps: PrepareArt collects sets while loading and returns them as an untyped
 * pointer, then AdoptArt hands them to the current runtime's cache. The view and popup builders
 * lay out widgets with ui_kit, then put a game component on the root and fill its fields from what
 * they just made. Views are built and registered at once, while popups are registered as functions
 * that receive a root and its Popup.
 */
#include "content/scenes/shell_ui.h"

#include "content/scenes/scene_helpers.h"
#include "content/scenes/ui_kit.h"
#include "engine/render/art.h"
#include "engine/ui/ui.h"
#include "game/shell/shell.h"

namespace content::shell {

using engine::Vec2;
using ui::Place;

// Returns shared_ptr<void> so the loader need not know the type; the pointer still remembers how
// to destroy a PreparedArt. Without an art cache the result is an empty PreparedArt, not null.
std::shared_ptr<void> PrepareArt(const engine::SceneLoadContext& ctx, const std::vector<std::string>& folders) {
    auto out = std::make_shared<PreparedArt>();
    // On a worker: only look the cache up through the loading runtime, never create services here.
    engine::Runtime* rt = ctx.runtime ? ctx.runtime : engine::Runtime::CurrentOrNull();
    const engine::ArtCache* art = rt ? rt->TryGet<engine::ArtCache>() : nullptr;
    if (!art) return out;  // built without art: every sprite is the placeholder (logged)
    // The screen size comes from the load context, and one density serves all the folders.
    const float density = engine::ArtDensity(ctx.screenWidth, ctx.screenHeight);
    for (const std::string& f : folders) out->sets.push_back(art->Prepare(f, density));
    return out;
}

void AdoptArt(engine::Scene& scene, const std::shared_ptr<void>& prepared) {
    // The cast is unchecked, so `prepared` must be null or come from PrepareArt. Null means there
    // is nothing to adopt.
    auto* p = static_cast<PreparedArt*>(prepared.get());
    if (!p) return;
    auto& art = engine::Runtime::Current().Get<engine::ArtCache>();
    // The build index files each set under the scene being built.
    for (auto& set : p->sets) art.Adopt(set, scene.buildIndex());
}

game::FadeInOut& BuildFadeView(int target) {
    engine::Runtime& rt = engine::Runtime::Current();
    engine::GameObject& canvasGo = engine::CreateCanvas(rt, "FadeCanvas", kFadeOrder);
    // Counts in screen pixels, so the fade's own sizing to the screen covers it exactly.
    auto* scaler = canvasGo.GetComponent<engine::CanvasScaler>();
    scaler->uiScaleMode = engine::CanvasScaleMode::ConstantPixelSize;
    // One canvas unit is now one screen pixel, so the 1080 x 1920 given below is only a starting
    // size. On a 1440 x 3200 screen it would leave 180 pixels bare at each side and 640 above and
    // below.
    scaler->scaleFactor = 1;
    engine::GameObject& root = ui::Element(canvasGo.transform, "Fade", {{0.5f, 0.5f}, {0, 0}, {1080, 1920}});
    auto& img = root.AddComponent<engine::UiImage>();
    img.color = {0, 0, 0, 1};
    auto& fade = root.AddComponent<game::FadeInOut>();
    // Set before either registration, so whoever finds the fade through them already sees its
    // target.
    fade.sceneIndex = target;
    game::FadeInOut::Register(fade);  // reachable before its view is first shown (and its Awake runs)
    rt.Get<engine::UiManager>().RegisterView(root, "Custom", "Fade", false);
    return fade;
}

engine::GameObject& BuildTopBar() {
    engine::Runtime& rt = engine::Runtime::Current();
    engine::GameObject& canvasGo = engine::CreateCanvas(rt, "TopBarCanvas", kTopBarOrder);
    engine::GameObject& root = ui::Element(canvasGo.transform, "General", {{0.5f, 1}, {0, 0}, {1080, 230}});
    auto* rect = engine::RectOf(root);
    // Element pinned the bar to a single point with a fixed width of 1080. Anchors at both top
    // corners make it follow the canvas width instead: sizeDelta adds 0 to that width, and with
    // both anchors at the same height its 230 is the whole height. The top pivot at position 0
    // then hangs the bar from the upper edge.
    rect->anchorMin = {0, 1};
    rect->anchorMax = {1, 1};
    rect->sizeDelta = {0, 230};
    rect->pivot = {0.5f, 1};
    rect->SetAnchoredPosition({0, 0});

    // Coins: a pill with the coin, the counter and the "+" that opens the video offer.
    engine::UiImage& pill = ui::Image(root.transform, "CoinPanel", "common/coin_panel", {{0, 1}, {40, -50}, {}});
    // The pill and its icon let touches through, which leaves the plus button as the part of the
    // counter that reacts.
    pill.raycastTarget = false;
    ui::Image(pill.gameObject().transform, "CoinIcon", "common/coin", {{0, 0.5f}, {-12, 0}, {}}).raycastTarget = false;
    engine::UiText& money = ui::Text(pill.gameObject().transform, "money", "100", {{0, 0.5f}, {118, 0}, {220, 100}}, 60,
                                     ui::colors::kInk);
    // The number starts at a fixed left edge, 118 units into the pill, and grows to the right on
    // one line.
    money.align = engine::TextAlign::Left;
    money.wrap = false;
    // The anchor is also the pivot, so the button's right edge stands 34 units outside the pill's
    // right edge.
    engine::Button& add = ui::Button(pill.gameObject().transform, "addDiamond", "common/plus_button", {{1, 0.5f}, {34, 0}, {}});

    engine::Button& settingButton = ui::Button(root.transform, "setting", "common/gear_button", {{1, 1}, {-40, -40}, {}});

    // The view keeps plain pointers to widgets that live under the same root, so removing one of
    // them must also clear its field here.
    auto& view = root.AddComponent<game::GeneralView>();
    view.addDiamond = &add;
    view.setting = &settingButton;
    view.money = &money;
    root.AddComponent<game::Misc::NotchFit>().bias = 90;  // below a notch on tall screens

    auto& uiManager = rt.Get<engine::UiManager>();
    engine::View& v = uiManager.RegisterView(root, "General", "General", false);
    // The durations belong to the View that RegisterView returns, so they can only be set after
    // it.
    v.showDuration = 0.2f;
    v.hideDuration = 0.15f;
    return root;
}

// Returns the panel rather than the root, so callers place their content relative to the card.
engine::GameObject& PopupPanel(engine::GameObject& root, const std::string& title, Vec2 size) {
    engine::UiImage& panel = ui::Image(root.transform, "Panel", "common/popup_panel", {{0.5f, 0.5f}, {0, 0}, size});
    // Nine-sliced: a small picture whose rounded corners keep their shape at any panel size.
    // The border is in sprite pixels, which follow the screen's art density.
    const float b = 90.f * (panel.sprite ? panel.sprite->pixelsPerUnit / 100.f : 1.f);
    panel.type = engine::ImageType::Sliced;
    panel.border = {b, b, b, b};
    engine::Transform& p = panel.gameObject().transform;
    ui::Image(p, "Ribbon", "common/ribbon", {{0.5f, 1}, {0, 70}, {}}).raycastTarget = false;
    ui::Text(p, "Title", title, {{0.5f, 1}, {0, 58}, {600, 110}}, 64, ui::colors::kWhite);
    return panel.gameObject();
}

void AddCloseButton(engine::GameObject& panel, engine::Popup& popup) {
    engine::Button& close = ui::Button(panel.transform, "CloseButton", "common/close_button", {{1, 1}, {30, 30}, {}});
    // The listener copies this pointer and uses it at a later click, so the Popup must live as
    // long as the button can be pressed.
    engine::Popup* p = &popup;
    close.onClick.AddListener(panel, [p] { p->Hide(); });
}

namespace {

void BuildSettingPopup(engine::GameObject& root, engine::Popup& popup) {
    engine::GameObject& panel = PopupPanel(root, "Settings", {860, 900});
    struct Row {
        const char* toggle;
        const char* icon;
        const char* label;
    };
    // The order matters: row i fills toggles[i], and the assignments at the end of the function
    // pick the toggles by index.
    const Row rows[] = {{"bgmToggle", "common/icon_music", "Music"},
                        {"effectToggle", "common/icon_sound", "Sounds"},
                        {"shockToggle", "common/icon_vibrate", "Vibration"}};
    engine::Toggle* toggles[3] = {};
    float y = 230;
    // y runs 230, 20, -190; less 40, the rows sit at 190, -20 and -230 from the panel's centre.
    for (int i = 0; i < 3; ++i, y -= 210) {
        ui::Image(panel.transform, std::string("Row") + std::to_string(i), "common/row_panel", {{0.5f, 0.5f}, {0, y - 40}, {}})
            .raycastTarget = false;
        ui::Image(panel.transform, std::string(rows[i].toggle) + "Icon", rows[i].icon, {{0.5f, 0.5f}, {-270, y - 40}, {}})
            .raycastTarget = false;
        engine::UiText& label = ui::Text(panel.transform, std::string(rows[i].toggle) + "Label", rows[i].label,
                                         {{0.5f, 0.5f}, {-40, y - 40}, {320, 100}}, 54, ui::colors::kInk);
        // The label box is 320 wide around x = -40, so left alignment starts all three texts at x
        // = -200 whatever their length.
        label.align = engine::TextAlign::Left;
        toggles[i] = &ui::Toggle(panel.transform, rows[i].toggle, "common/toggle_on", "common/toggle_off",
                                 {{0.5f, 0.5f}, {250, y - 40}, {}});
    }
    AddCloseButton(panel, popup);
    auto& behaviour = root.AddComponent<game::SettingPopup>();
    behaviour.bgmToggle = toggles[0];
    behaviour.effectToggle = toggles[1];
    behaviour.shockToggle = toggles[2];
}

void BuildAddDiaPopup(engine::GameObject& root, engine::Popup& popup) {
    // One constant feeds the offer text, the button's label and the component's diamondCount, so
    // the promise shown matches the amount handed to AddDiaPopup.
    constexpr int kDiamondCount = 50;
    engine::GameObject& panel = PopupPanel(root, "Free Coins", {860, 940});
    ui::Image(panel.transform, "CoinPile", "common/coin_pile", {{0.5f, 0.5f}, {0, 170}, {}}).raycastTarget = false;
    ui::Text(panel.transform, "Offer", "Watch a short video\nand get " + std::to_string(kDiamondCount) + " coins!",
             {{0.5f, 0.5f}, {0, -60}, {720, 170}}, 50, ui::colors::kInk);
    engine::Button& rv = ui::Button(panel.transform, "rvButton", "common/rv_button", {{0.5f, 0.5f}, {0, -230}, {}},
                                    "+" + std::to_string(kDiamondCount), 62);
    // ui::Button centres its label; this moves it 50 units right and keeps the same height of 4.
    if (auto* label = rv.gameObject().transform.Find("Label")) engine::RectOf(label->gameObject())->SetAnchoredPosition({50, 4});
    // The pill sits low: its touch band (144 px) stays clear of the video button above.
    engine::Button& back = ui::Button(panel.transform, "backButton", "common/text_button", {{0.5f, 0}, {0, 14}, {}},
                                      "No, thanks", 42, ui::colors::kInk);
    engine::Popup* p = &popup;
    back.onClick.AddListener(panel, [p] { p->Hide(); });
    AddCloseButton(panel, popup);
    auto& behaviour = root.AddComponent<game::AddDiaPopup>();
    behaviour.rvButton = &rv;
    behaviour.backButton = &back;
    behaviour.diamondCount = kDiamondCount;
}

}  // namespace

void RegisterTopBarPopups() {
    // This local name hides the ui namespace inside the function, so ui_kit's builders can't be
    // called here as ui::Image and the like without care.
    auto& ui = engine::Runtime::Current().Get<engine::UiManager>();
    // Only the builder is stored under the name here; the panel is made when that function is
    // called with a root and a Popup.
    ui.RegisterPopup("Setting", BuildSettingPopup);
    ui.RegisterPopup("AddDia", BuildAddDiaPopup);
}

engine::Button& BuildBackButton(engine::Transform& canvas, const std::string& name) {
    engine::Button& b = ui::Button(canvas, name, "common/back_button", {{0, 0}, {40, 60}, {}});
    engine::GameObject& go = b.gameObject();
    go.AddComponent<game::Misc::NotchFit>().bias = -40;  // clear of the rounded corners of tall screens
    return b;
}

engine::Camera& AddFittedCamera() {
    engine::Camera& cam = AddMainCamera();
    // The test below compares height / width with 1920 / 1080 by cross-multiplying. For 1080 x
    // 2400, 2,592,000 exceeds 2,073,600 and the component is added; for 1536 x 2048, 2,211,840 is
    // below 2,949,120 and it is not. An exact 9:16 screen gets none either.
    const auto& s = engine::Runtime::Current().screen;
    // Taller than the 9:16 design: keep its width. Wider: the authored size already keeps its height.
    if (float(s.height) * 1080.f > float(s.width) * 1920.f) cam.gameObject().AddComponent<game::Misc::FixCameraWidth>();
    return cam;
}

}  // namespace content::shell
