// ProgressBar: a value from 0 to 1 shown by a fill element that covers that share of the bar from its
// left edge (the fill's anchors are set to 0 .. value horizontally, full height, no margins).
// Values outside 0..1 (and NaN) are clamped, so a countdown that overshoots never draws outside the bar.
#pragma once

#include "engine/core/object.h"

namespace engine {

class RectTransform;

class ProgressBar : public Component {
public:
    Ref<RectTransform> fillRect;

    ProgressBar();
    const char* TypeName() const override { return "ProgressBar"; }
    void Awake() override { Apply(); }
    void OnEnable() override;
    void OnDisable() override;

    float value() const { return value_; }
    void SetValue(float v);
    // Puts the fill where the value says (also done by the UI service every frame, for values set
    // through automation).
    void Apply();

private:
    float value_ = 1;
    const RectTransform* appliedTo_ = nullptr;
    float appliedValue_ = -1;
};

}  // namespace engine
