#include "content/scenes/level_end_ui.h"

#include "content/scenes/ui_kit.h"
#include "engine/ui/ui.h"
#include "game/kit/end_popup.h"
#include "game/kit/level_end.h"

namespace content::level_end {

using ui::Place;

RecordView BuildRecordView() {
    engine::Runtime& rt = engine::Runtime::Current();
    engine::GameObject& canvas = engine::CreateCanvas(rt, "RecordCanvas", kRecordOrder);
    engine::GameObject& root = ui::Fill(canvas.transform, "Record");
    // The backdrop takes the touches meant for the scene below, so the finished scene stays as it is.
    auto& dim = root.AddComponent<engine::UiImage>();
    dim.color = {0.36f, 0.22f, 0.42f, 0.82f};

    // The photograph at the top, the popup "End" below it, the next button in the lower right corner.
    ui::Image(root.transform, "Ribbon", "common/ribbon", {{0.5f, 0.5f}, {0, 735}, {}}).raycastTarget = false;
    ui::Text(root.transform, "Title", "So pretty!", {{0.5f, 0.5f}, {0, 747}, {600, 110}}, 66, ui::colors::kWhite);

    engine::UiImage& frame = ui::Image(root.transform, "PhotoFrame", "kit/photo_frame", {{0.5f, 0.5f}, {0, 395}, {820, 525}});
    frame.raycastTarget = false;
    engine::UiImage& photo =
        ui::Rect(frame.gameObject().transform, "CaptureImage", {1, 1, 1, 1}, {{0.5f, 0.5f}, {-4, 6}, {748, 421}});
    photo.raycastTarget = false;

    const engine::Vec2 stars[] = {{-400, 655}, {410, 640}, {-440, 160}, {440, 150}};
    int i = 0;
    for (engine::Vec2 p : stars)
        ui::Image(root.transform, "Star" + std::to_string(i++), "kit/star", {{0.5f, 0.5f}, p, {}}).raycastTarget = false;
    // Between the home button (lower left) and the arrow (lower right), touching neither.
    engine::UiText& hint = ui::Text(root.transform, "Hint", "Tap the arrow to collect your reward",
                                    {{0.5f, 0.5f}, {0, -800}, {520, 120}}, 40, ui::colors::kWhite);
    hint.wrap = true;

    rt.Get<engine::UiManager>().RegisterView(root, "General", "Record", false).showDuration = 0.3f;
    return {&root, &photo};
}

namespace {

void BuildEndPopup(engine::GameObject& root, engine::Popup& popup) {
    // Below the photograph, clear of the lower right corner where the level's finish button is.
    // Low enough that the photograph's upper part, where her face is, stays in view.
    engine::UiImage& panelImg = ui::Image(root.transform, "Panel", "common/popup_panel", {{0.5f, 0.5f}, {0, -215}, {800, 780}});
    // Nine-sliced like the other popups: the small picture's rounded corners and thin rim keep their size.
    const float b = 90.f * (panelImg.sprite ? panelImg.sprite->pixelsPerUnit / 100.f : 1.f);
    panelImg.type = engine::ImageType::Sliced;
    panelImg.border = {b, b, b, b};
    engine::Transform& panel = panelImg.gameObject().transform;
    ui::Image(panel, "Ribbon", "common/ribbon", {{0.5f, 1}, {0, 70}, {}}).raycastTarget = false;
    ui::Text(panel, "Title", "Well done!", {{0.5f, 1}, {0, 58}, {600, 110}}, 64, ui::colors::kWhite);
    ui::Image(panel, "CoinPile", "common/coin_pile", {{0.5f, 0.5f}, {0, 140}, {}}).raycastTarget = false;
    ui::Text(panel, "Offer",
             "Watch a short video and get " + std::to_string(game::LevelEnd::kVideoBonus) + " coins!",
             {{0.5f, 0.5f}, {0, -60}, {680, 160}}, 48, ui::colors::kInk);
    engine::Button& rv = ui::Button(panel, "RvButton", "common/rv_button", {{0.5f, 0.5f}, {0, -230}, {}},
                                    "+" + std::to_string(game::LevelEnd::kVideoBonus), 56);
    // In the gap between the film icon and the coin of the button's art (x 144..348 of 460).
    if (auto* label = rv.gameObject().transform.Find("Label"))
        engine::RectOf(label->gameObject())->SetAnchoredPosition({16, 4});
    engine::Button& close = ui::Button(panel, "CloseButton", "common/close_button", {{1, 1}, {30, 30}, {}});
    engine::Popup* p = &popup;
    close.onClick.AddListener(panelImg.gameObject(), [p] { p->Hide(); });
    root.AddComponent<game::EndPopup>().RvButton = &rv;
}

}  // namespace

void RegisterEndPopup() {
    engine::PopupOptions options;
    options.modal = false;  // the level's finish button stays reachable beside the popup
    engine::Runtime::Current().Get<engine::UiManager>().RegisterPopup("End", BuildEndPopup, nullptr, options);
}

}  // namespace content::level_end
