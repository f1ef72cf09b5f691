// ProgressBar's value and fill (see progress_bar.h).
#include "engine/ui/progress_bar.h"

#include <cmath>

#include "engine/core/runtime.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_manager.h"

namespace engine {

namespace {
// NaN is tested first because every ordering comparison with it is false, so a clamp can't be
// relied on to catch it. It counts as 0, an empty bar.
float Clamp01Safe(float v) { return std::isnan(v) ? 0.f : mathf::Clamp01(v); }
}  // namespace

ProgressBar::ProgressBar() {
    Field("value", &value_);
    FieldGetter("fillRect", [this] { return fillRect ? Json(fillRect->gameObject().name) : Json(nullptr); });
}

void ProgressBar::OnEnable() { runtime().Get<UiManager>().AddProgressBar(*this); }
void ProgressBar::OnDisable() {
    if (auto* ui = runtime().TryGet<UiManager>()) ui->RemoveProgressBar(*this);
}

void ProgressBar::SetValue(float v) {
    value_ = Clamp01Safe(v);
    Apply();
}

void ProgressBar::Apply() {
    // value_ is also exposed as a field and can change without SetValue, so it is clamped again
    // before use.
    value_ = Clamp01Safe(value_);
    if (!fillRect) return;
    // Every frame for every bar: skip the layout when nothing changed.
    if (fillRect.get() == appliedTo_ && value_ == appliedValue_ && fillRect->anchorMax == Vec2{value_, 1} &&
        fillRect->anchorMin == Vec2{0, 0} && fillRect->sizeDelta == Vec2{0, 0})
        return;
    appliedTo_ = fillRect.get();
    appliedValue_ = value_;
    fillRect->anchorMin = {0, 0};
    // With sizeDelta at zero the width is purely the anchors' span: value 0.25 in a parent 400
    // wide gives a fill 100 wide.
    fillRect->anchorMax = {value_, 1};
    fillRect->pivot = {0, 0.5f};
    fillRect->sizeDelta = {0, 0};
    fillRect->SetAnchoredPosition({0, 0});
}

}  // namespace engine
