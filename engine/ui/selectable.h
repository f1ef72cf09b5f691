// Selectables: elements the pointer acts on. The UI service (ui_manager.h) finds the front-most graphic
// under the pointer and hands the event to the nearest Selectable on it or above it:
//   - pointer down: onPointerDown, if the selectable is interactable;
//   - pointer up: a click, only when the press started on the same selectable, was not taken over by a
//     scroll list's drag, and the selectable is still interactable. A press that starts on one button and
//     ends on another clicks neither.
// "Interactable" means: `interactable`, the component enabled, its object active, and no CanvasGroup or
// hiding view/popup above it that forbids interaction.
//
// While pressed (held and still over it) a selectable is drawn at pressScale (0.9) about its centre;
// a non-interactable one has its own graphic tinted by disabledTint. Both are drawing effects only: the
// transform's scale and the graphic's colour are untouched, so tweens and automation see the real values.
#pragma once

#include "engine/core/object.h"
#include "engine/render/sprite.h"
#include "engine/ui/ui_event.h"

namespace engine {

class UiImage;

class Selectable : public Component {
public:
    bool interactable = true;
    float pressScale = 0.9f;  // small fingers cover the button: the dip must show around them
    Color disabledTint{0.78f, 0.78f, 0.78f, 0.6f};

    // Interactable as the file comment defines it.
    bool IsInteractable() const;
    bool isPressed() const { return pressed_; }

    // Called by the UI service.
    virtual void OnPointerDown() {}
    virtual void OnClick() {}
    void SetPressed(bool on) { pressed_ = on; }

    void OnDisable() override { pressed_ = false; }

private:
    bool pressed_ = false;
};

class Button : public Selectable {
public:
    UiEvent<> onClick;
    UiEvent<> onPointerDown;

    Button();
    const char* TypeName() const override { return "Button"; }

    void OnPointerDown() override { onPointerDown.Invoke(); }
    void OnClick() override { onClick.Invoke(); }
};

// A switch: a click flips isOn and fires onValueChanged(isOn). Its art follows isOn: `checkmark` is
// active while on and `offMark` while off; with `onSprite`/`offSprite` set, `target` (or the image on the
// toggle's object) shows the matching sprite.
class Toggle : public Selectable {
public:
    UiEvent<bool> onValueChanged;
    Ref<GameObject> checkmark;
    Ref<GameObject> offMark;
    Ref<UiImage> target;
    SpriteRef onSprite, offSprite;

    Toggle();
    const char* TypeName() const override { return "Toggle"; }
    void Awake() override { ApplyArt(); }

    bool isOn() const { return isOn_; }
    // Fires onValueChanged when the value changes.
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);
    void OnClick() override { SetIsOn(!isOn_); }

private:
    void ApplyArt();
    bool isOn_ = true;
};

}  // namespace engine
