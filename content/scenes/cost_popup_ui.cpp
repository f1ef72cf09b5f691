/*
 * Builds the coin offer popup and registers it under the name "Cost". The builder lays out the
 * panel's widgets first and then hands the picture, price text and two buttons to a CostPopup
 * behaviour on the root. The real code needs both the dressing and the shell module; otherwise an
 * empty function takes its place.
 */
#include "content/scenes/cost_popup_ui.h"

#if GT_HAVE_GAME_DRESSING && GT_HAVE_GAME_SHELL
#include "content/scenes/shell_ui.h"
#include "content/scenes/ui_kit.h"
#include "engine/ui/ui.h"
#include "game/dressing/cost_popup.h"
#endif

namespace content::cost_popup {

#if GT_HAVE_GAME_DRESSING && GT_HAVE_GAME_SHELL

namespace {

using ui::Place;

void BuildCostPopup(engine::GameObject& root, engine::Popup& popup) {
    engine::GameObject& panel = shell::PopupPanel(root, "Unlock", {820, 980});
    engine::Transform& p = panel.transform;
    ui::Image(p, "Frame", "dressing/offer_frame", {{0.5f, 0.5f}, {0, 150}, {}}).raycastTarget = false;
    // A plain white rectangle holds the picture's place, and the price text below likewise starts
    // empty; neither shows an offer until it is filled in.
    engine::UiImage& picture = ui::Rect(p, "PopupImage", {1, 1, 1, 1}, {{0.5f, 0.5f}, {0, 150}, {340, 340}});
    picture.raycastTarget = false;
    picture.preserveAspect = true;

    ui::Image(p, "PriceTag", "dressing/price_pill", {{0.5f, 0.5f}, {0, -125}, {}}).raycastTarget = false;
    // The coin spans x -138 to -62 and the price box -55 to 115, which leaves 7 units between
    // them.
    ui::Image(p, "PriceCoin", "common/coin", {{0.5f, 0.5f}, {-100, -125}, {76, 76}}).raycastTarget = false;
    engine::UiText& price = ui::Text(p, "PopupText", "", {{0.5f, 0.5f}, {30, -125}, {170, 90}}, 60, ui::colors::kInk);

    engine::Button& buy = ui::Button(p, "BuyButton", "dressing/buy_button", {{0.5f, 0.5f}, {150, -300}, {}}, "Buy", 58);
    engine::Button& cancel = ui::Button(p, "CancelButton", "common/text_button", {{0.5f, 0.5f}, {-170, -300}, {300, 144}},
                                        "Not now", 44, ui::colors::kInk);
    shell::AddCloseButton(panel, popup);

    auto& cp = root.AddComponent<game::CostPopup>();
    cp.PopupImage = &picture;
    cp.PopupText = &price;
    cp.BuyButton = &buy;
    cp.CancelButton = &cancel;
}

}  // namespace

void RegisterCostPopup() {
    engine::Runtime::Current().Get<engine::UiManager>().RegisterPopup("Cost", BuildCostPopup);
}

#else

// Keeps the function defined in builds without those modules, so callers need no condition of
// their own.
void RegisterCostPopup() {}

#endif

}  // namespace content::cost_popup
