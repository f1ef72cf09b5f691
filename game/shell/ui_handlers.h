// UI::UIPopupHandler and UI::UiViewHandler: bases for behaviours that react to their own popup's or view's
// show and hide animations without wiring events by hand. When the object is created they subscribe
// OnShowStart / OnShowFinish / OnHideStart / OnHideFinish to the panel's events (for the object's life)
// and then call AwakeHook for the subclass's own start-up. The base hooks do nothing.
//
// An object without the popup (or view) is a scene fault: it is logged and nothing is subscribed;
// AwakeHook still runs.
#pragma once

#include "engine/core/behaviour.h"

namespace engine {
class Popup;
class UiPanel;
class View;
}  // namespace engine

namespace game::UI {

namespace detail {
// Subscribes the four hooks of `self` to `panel`'s events, bound to `self`'s object.
template <class Handler>
void Subscribe(Handler& self, engine::UiPanel& panel);
}  // namespace detail

class UIPopupHandler : public engine::Behaviour {
public:
    void Awake() final;

protected:
    engine::Popup* Popup = nullptr;

    virtual void AwakeHook() {}
    virtual void OnShowStart() {}
    virtual void OnShowFinish() {}
    virtual void OnHideStart() {}
    virtual void OnHideFinish() {}

    template <class Handler>
    friend void detail::Subscribe(Handler& self, engine::UiPanel& panel);
};

class UiViewHandler : public engine::Behaviour {
public:
    void Awake() final;

protected:
    virtual void AwakeHook() {}
    virtual void OnShowStart() {}
    virtual void OnShowFinish() {}
    virtual void OnHideStart() {}
    virtual void OnHideFinish() {}

    template <class Handler>
    friend void detail::Subscribe(Handler& self, engine::UiPanel& panel);
};

}  // namespace game::UI
