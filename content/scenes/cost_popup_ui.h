// The popup "Cost": the offer of one locked wardrobe item for coins, shared by the dressing scene (clothes)
// and the manicure scene (nail designs). A card with the title ribbon, the item's picture in a frame
// (PopupImage, set by the button that opens the offer), the price beside a coin (PopupText), the buy
// button BuyButton, the cancel button CancelButton and the close button CloseButton; its CostPopup
// behaviour does the paying (game/dressing/cost_popup.h). Art: content/art/common and content/art/dressing
// (a scene that registers the popup prepares both folders).
#pragma once

namespace content::cost_popup {

// Registers the popup "Cost" in the scene being built.
void RegisterCostPopup();

}  // namespace content::cost_popup
