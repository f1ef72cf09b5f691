// Inside engine/ui: the state the canvas hands down while it draws its tree.
//
// Drawing-only effects (a pressed button's 0.95 scale, a popup's grow-in animation) never touch the
// transforms: they live in this state as an extra uniform scale and offset of the context's space,
// p' = p * scale + offset, composed as the tree is walked.
#pragma once

#include "engine/core/math.h"

namespace engine {

class RectTransform;

struct UiDrawState {
    const RectTransform* rect = nullptr;  // the element being drawn
    Rect localRect{};                     // its rect in its local space
    float alpha = 1;                      // product of the groups' and panels' alphas above
    bool interactable = true;             // no CanvasGroup above forbids interaction
    float scale = 1;
    Vec2 offset{};
    Color tint{1, 1, 1, 1};               // the disabled tint of a non-interactable selectable

    Vec2 Map(Vec2 p) const { return p * scale + offset; }
    // Adds a scale by k about the point c of the untransformed space.
    void ScaleAbout(Vec2 c, float k) {
        offset = offset + c * ((1 - k) * scale);
        scale *= k;
    }
    Color Apply(Color c) const { return {c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a * alpha}; }
};

}  // namespace engine
