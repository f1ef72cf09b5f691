/*
 * Gives an unbuilt level a working entrance and exit: Start resets the sound, shows the views and
 * wires the back button, and Leave hands over to FadeInOut once.
 */
#include "game/shell/placeholder_level.h"

#include "engine/audio/audio.h"
#include "engine/ui/ui.h"
#include "game/shell/fade_in_out.h"

namespace game {

PlaceholderLevel::PlaceholderLevel() {
    Field("music", &music);
    Field("showTopBar", &showTopBar);
    FieldGetter("leaving", [this] { return leaving_; });
}

void PlaceholderLevel::Start() {
    auto& audio = runtime().Get<engine::Audio>();
    audio.StopAll();
    // StopAll has already run, so an empty name leaves the scene without music instead of carrying
    // on the last scene's.
    if (!music.empty()) audio.Play("BG", music);
    auto& ui = runtime().Get<engine::UiManager>();
    if (showTopBar) ui.ShowView("General", "General");
    ui.ShowView("Custom", "Fade");
    if (backButton) backButton->onClick.AddListener(*this, [this] { Leave(); });
}

void PlaceholderLevel::Leave() {
    if (leaving_) return;
    // Set before the fade begins and not cleared again here, so later presses find it true for the
    // rest of this object's life.
    leaving_ = true;
    runtime().Get<engine::Audio>().Play("Effects", "click");
    FadeInOut::Leave();
}

}  // namespace game
