// Views and popups: named screens of the UI that are shown and hidden with an animation.
//
// Both are UiPanels on their root object (which carries the view's or popup's name). A panel is Hidden,
// Showing, Shown or Hiding. Showing activates the root object first (its components get Awake/OnEnable,
// which is how a view's behaviour reacts to every showing), then fires onShowStart; when the show
// animation has run, onShowFinish. Hiding fires onHideStart, runs the hide animation, deactivates the root
// and fires onHideFinish. A zero duration finishes at once, inside the call. Showing a shown panel does
// nothing; showing a hiding one turns it round (onShowStart again). While Hiding, a panel takes no touches.
//
// The animation fades the panel (alpha 0 -> 1) and grows its children from hiddenScale to 1 about the
// panel's centre (the root's own graphic, a popup's backdrop, is faded but not scaled). It advances in
// the UI service's frame step, right after input, by the frame's time.
//
// A popup is built anew from its template each time it is shown and destroyed when its hide finishes
// (at the end of that frame), so its behaviours start at every showing and their OnDestroy ends it.
// Views are objects of their scene that are switched on and off.
//
// UiPanelHandler is the base of behaviours that react to their own view's or popup's animations: it
// subscribes its hooks when it awakes and then calls AwakeHook.
#pragma once

#include <string>

#include "engine/core/behaviour.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_event.h"

namespace engine {

enum class PanelState { Hidden = 0, Showing = 1, Shown = 2, Hiding = 3 };

class UiPanel : public CanvasGroup {
public:
    float showDuration = 0;
    float hideDuration = 0;
    float hiddenScale = 1;

    UiEvent<> onShowStart, onShowFinish, onHideStart, onHideFinish;

    PanelState state() const { return state_; }
    bool isVisible() const { return state_ == PanelState::Showing || state_ == PanelState::Shown; }
    // 0 hidden .. 1 shown, eased: what the drawing uses.
    float visibility() const;
    float animAlpha() const { return visibility(); }
    float animScale() const;

    // Advances the animation; the UI service calls it for animating panels.
    void Step(float dt);
    bool animating() const { return state_ == PanelState::Showing || state_ == PanelState::Hiding; }

protected:
    UiPanel();
    void BeginShow();
    void BeginHide();
    // Shown at once, without animation or events (a panel built visible).
    void SetShownImmediately();
    // What happens when a hide has finished (views: nothing more; popups: destroy the root).
    virtual void AfterHidden() {}
    void InspectPanel(Json& out) const;

private:
    void FinishShow();
    void FinishHide();
    PanelState state_ = PanelState::Hidden;
    float t_ = 0;  // linear progress 0..1
};

class View : public UiPanel {
public:
    std::string category = "General";
    std::string name;

    View();
    const char* TypeName() const override { return "View"; }
    void Inspect(Json& out) const override;

    void Show();
    void Hide();
    uint64_t shownSeq() const { return shownSeq_; }

private:
    friend class UiManager;
    uint64_t shownSeq_ = 0;
};

class Popup : public UiPanel {
public:
    std::string name;

    Popup();
    const char* TypeName() const override { return "Popup"; }
    void Inspect(Json& out) const override;

    // Closes this popup (wherever it is in the stack).
    void Hide();

protected:
    void AfterHidden() override;

private:
    friend class UiManager;
    void Show();
};

class UiPanelHandler : public Behaviour {
public:
    void Awake() override;

protected:
    virtual void AwakeHook() {}
    virtual void OnShowStart() {}
    virtual void OnShowFinish() {}
    virtual void OnHideStart() {}
    virtual void OnHideFinish() {}
    // The view or popup on this object (null when the object has neither: a configuration fault).
    UiPanel* panel() const { return panel_; }

private:
    UiPanel* panel_ = nullptr;
};

}  // namespace engine
