// The show/hide state machine of views and popups, and the handler base (see panel.h).
#include "engine/ui/panel.h"

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/ui/ui_manager.h"

namespace engine {

namespace {
const char* StateName(PanelState s) {
    switch (s) {
        case PanelState::Hidden: return "Hidden";
        case PanelState::Showing: return "Showing";
        case PanelState::Shown: return "Shown";
        case PanelState::Hiding: return "Hiding";
    }
    return "?";
}
float EaseOutQuad(float t) { return 1 - (1 - t) * (1 - t); }
}  // namespace

// ---- UiPanel -----------------------------------------------------------------------------------------

UiPanel::UiPanel() {
    Field("showDuration", &showDuration);
    Field("hideDuration", &hideDuration);
}

// t_ stays linear in both directions and is eased only here, so t_ = 0.5 reads as 1 - 0.5 * 0.5 =
// 0.75 whether the panel is showing or hiding. Because both directions share the curve, turning
// round never makes the panel jump.
float UiPanel::visibility() const {
    switch (state_) {
        case PanelState::Hidden: return 0;
        case PanelState::Shown: return 1;
        default: return EaseOutQuad(mathf::Clamp01(t_));
    }
}

float UiPanel::animScale() const { return mathf::Lerp(hiddenScale, 1, visibility()); }

void UiPanel::InspectPanel(Json& out) const {
    Component::Inspect(out);
    out["state"] = StateName(state_);
}

void UiPanel::BeginShow() {
    if (isVisible()) return;
    // When a hide is turned round at t_ = 0.4, only the remaining 0.6 of showDuration is left to
    // run.
    if (state_ == PanelState::Hidden) t_ = 0;  // a hiding panel turns round from where it is
    state_ = PanelState::Showing;
    // Activation has to come before the event: a UiPanelHandler on this object subscribes in its
    // Awake, and would miss the first onShowStart if the order were swapped. The state is set
    // earlier still, so code run by the activation already sees Showing.
    gameObject().SetActive(true);
    onShowStart.Invoke();
    if (state_ != PanelState::Showing) return;  // a listener hid it again
    // A zero duration must finish here, because Step divides by it. t_ is already 1 when a hide is
    // turned round before its first step.
    if (showDuration <= 0 || t_ >= 1) FinishShow();
    else runtime().Get<UiManager>().AddAnimating(*this);
}

void UiPanel::BeginHide() {
    if (state_ == PanelState::Hidden || state_ == PanelState::Hiding) return;
    // A hide that interrupts a show keeps the t_ reached so far, so a panel at 0.3 fades out from
    // there in 0.3 of hideDuration.
    if (state_ == PanelState::Shown) t_ = 1;
    state_ = PanelState::Hiding;
    onHideStart.Invoke();
    // An onHideStart listener may have called Show, in which case BeginShow has already taken over
    // and this hide must not go on.
    if (state_ != PanelState::Hiding) return;
    if (hideDuration <= 0 || t_ <= 0) FinishHide();
    else runtime().Get<UiManager>().AddAnimating(*this);
}

void UiPanel::SetShownImmediately() {
    state_ = PanelState::Shown;
    t_ = 1;
    gameObject().SetActive(true);
}

void UiPanel::Step(float dt) {
    if (state_ == PanelState::Showing) {
        t_ += dt / showDuration;
        if (t_ >= 1 - 1e-4f) FinishShow();  // a 0.2 s show ends on its 12th frame despite rounding
    } else if (state_ == PanelState::Hiding) {
        t_ -= dt / hideDuration;
        // The same rounding tolerance as for showing, taken at the other end of the range.
        if (t_ <= 1e-4f) FinishHide();
    }
}

void UiPanel::FinishShow() {
    t_ = 1;
    // State and progress are settled before the event, so a listener sees a Shown panel and can
    // start hiding it from inside the callback.
    state_ = PanelState::Shown;
    onShowFinish.Invoke();
}

void UiPanel::FinishHide() {
    t_ = 0;
    state_ = PanelState::Hidden;
    gameObject().SetActive(false);
    onHideFinish.Invoke();
    AfterHidden();
}

// ---- View --------------------------------------------------------------------------------------------

View::View() {
    Field("category", &category);
    Field("name", &name);
}

void View::Inspect(Json& out) const { InspectPanel(out); }

void View::Show() {
    if (isVisible()) return;
    // Taken only when a show really begins, so showing a visible view keeps its old number. It
    // precedes BeginShow so that onShowStart listeners read the new one.
    shownSeq_ = runtime().Get<UiManager>().NextShowSeq();
    BeginShow();
}

void View::Hide() { BeginHide(); }

// ---- Popup -------------------------------------------------------------------------------------------

Popup::Popup() { Field("name", &name); }

void Popup::Inspect(Json& out) const { InspectPanel(out); }

void Popup::Show() { BeginShow(); }

void Popup::Hide() {
    // Lets the manager hear of each closing once, however often Hide is called while the animation
    // runs.
    if (!isVisible()) return;
    if (auto* ui = runtime().TryGet<UiManager>()) ui->OnPopupHiding(*this);
    BeginHide();
}

void Popup::AfterHidden() { runtime().Destroy(gameObject()); }

// ---- UiPanelHandler ----------------------------------------------------------------------------------

void UiPanelHandler::Awake() {
    panel_ = gameObject().GetComponent<UiPanel>();
    if (!panel_) {
        Log::Warning("ui", std::string(TypeName()) + " on '" + gameObject().name +
                               "': the object has no view or popup, so its show/hide hooks never run");
    } else {
        // Bound to this object: a handler destroyed before its panel is never called.
        panel_->onShowStart.AddListener(*this, [this] { OnShowStart(); });
        panel_->onShowFinish.AddListener(*this, [this] { OnShowFinish(); });
        panel_->onHideStart.AddListener(*this, [this] { OnHideStart(); });
        panel_->onHideFinish.AddListener(*this, [this] { OnHideFinish(); });
    }
    AwakeHook();
}

}  // namespace engine
