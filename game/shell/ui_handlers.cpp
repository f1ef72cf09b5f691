/*
 * Both handlers look up their panel in Awake, route its four show and hide events to their own
 * virtual hooks, and finish with AwakeHook.
 */
#include "game/shell/ui_handlers.h"

#include "engine/core/log.h"
#include "engine/ui/panel.h"

namespace game::UI {

namespace detail {
// The lambdas hold self by reference, so they rely on the listener being bound to self's lifetime.
template <class Handler>
void Subscribe(Handler& self, engine::UiPanel& panel) {
    // Virtual calls: the overriding hooks of the actual subclass run.
    panel.onShowStart.AddListener(self, [&self] { self.OnShowStart(); });
    panel.onShowFinish.AddListener(self, [&self] { self.OnShowFinish(); });
    panel.onHideStart.AddListener(self, [&self] { self.OnHideStart(); });
    panel.onHideFinish.AddListener(self, [&self] { self.OnHideFinish(); });
}
}  // namespace detail

void UIPopupHandler::Awake() {
    Popup = gameObject().GetComponent<engine::Popup>();
    if (Popup) detail::Subscribe(*this, *Popup);
    else engine::Log::Warning("ui", "UIPopupHandler on '" + gameObject().name + "', which is no popup");
    // Also runs when no popup was found, so a subclass must check Popup for null.
    AwakeHook();
}

void UiViewHandler::Awake() {
    if (auto* view = gameObject().GetComponent<engine::View>()) detail::Subscribe(*this, *view);
    else engine::Log::Warning("ui", "UiViewHandler on '" + gameObject().name + "', which is no view");
    AwakeHook();
}

}  // namespace game::UI
