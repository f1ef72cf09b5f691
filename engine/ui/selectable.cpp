// Selectables' interactability, Button's record, Toggle's value and art (see selectable.h).
#include "engine/ui/selectable.h"

#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/panel.h"
#include "engine/ui/rect_transform.h"

namespace engine {

// Decides whether the pointer may act on an element, and keeps a toggle's art in step with its
// value. IsInteractable walks up to the root, so a single forbidding group or hiding panel blocks
// everything below it. Both Toggle setters refresh the art, but only SetIsOn tells the listeners.
bool Selectable::IsInteractable() const {
    if (!interactable || !isActiveAndEnabled() || gameObject().isDestroyed()) return false;
    for (const Transform* t = &transform(); t; t = t->parent()) {
        const RectTransform* rt = RectOf(t->gameObject());
        if (!rt) continue;
        const UiParts& p = rt->parts();
        if (p.group && p.group->enabled() && !p.group->interactable) return false;
        if (p.panel && p.panel->state() == PanelState::Hiding) return false;
    }
    return true;
}

Button::Button() {
    Field("interactable", &interactable);
    FieldGetter("clickListeners", [this] { return Json(onClick.listenerCount()); });
    FieldGetter("pointerDownListeners", [this] { return Json(onPointerDown.listenerCount()); });
}

Toggle::Toggle() {
    FieldGetter("isOn", [this] { return Json(isOn_); });
    Field("interactable", &interactable);
}

void Toggle::SetIsOn(bool on) {
    // A listener that sets the same value again ends here, so it cannot loop.
    if (on == isOn_) return;
    isOn_ = on;
    ApplyArt();
    onValueChanged.Invoke(isOn_);
}

// Has no test for an unchanged value, so it also refreshes the art after a sprite was replaced.
void Toggle::SetIsOnWithoutNotify(bool on) {
    isOn_ = on;
    ApplyArt();
}

void Toggle::ApplyArt() {
    if (checkmark) checkmark->SetActive(isOn_);
    if (offMark) offMark->SetActive(!isOn_);
    if (onSprite || offSprite) {
        UiImage* img = target ? target.get() : gameObject().GetComponent<UiImage>();
        if (img) img->sprite = isOn_ ? onSprite : offSprite;
    }
}

}  // namespace engine
