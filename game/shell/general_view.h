// GeneralView: the top bar (view "General"/"General"). Its coin counter `money` shows the save record's
// diamond at every frame, so any change of the balance shows within one frame; `addDiamond` opens the
// popup "AddDia" and `setting` the popup "Setting".
#pragma once

#include "engine/core/behaviour.h"

namespace engine {
class Button;
class UiText;
}  // namespace engine

namespace game {

class GeneralView : public engine::Behaviour {
public:
    engine::Button* addDiamond = nullptr;
    engine::Button* setting = nullptr;
    engine::UiText* money = nullptr;

    GeneralView();
    const char* TypeName() const override { return "GeneralView"; }
    void Start() override;
    void Update() override;

private:
    // A second click while a popup is showing would stack a popup over a popup: only one at a time.
    void Open(const char* popup);
};

}  // namespace game
