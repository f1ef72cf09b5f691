// FadeInOut: the fade object of a scene, the content of the view "Custom"/"Fade" (a full-screen black
// image). Showing the view does one of two things, chosen by `isin`:
//   - isin true (the default): black to clear over fadeSpeed seconds, then the view hides itself;
//   - isin false: the scene `sceneIndex` loads in the background with its activation held back while the
//     screen goes from clear to black; once the image's alpha reaches 0.95 the load may activate, and the
//     new scene replaces this one (this fade object ends with it).
// A fade to clear starts at black and waits there while the scene's art prepared in the background is
// still being uploaded (the art cache does it while the black covers the screen), at most kMaxArtWait
// seconds: the scene's first frames then find it on the device.
// Callers start a scene change by setting isin false (and sceneIndex where they choose the target) on
// FadeInOut::Instance() and showing the view.
//
// A scene change asked for while the fade-in is still running (the view is shown, so showing it again
// changes nothing) is not lost: the next Update sees isin false without a load and turns the fade round.
// A fade-out never starts a second load.
#pragma once

#include <memory>

#include "engine/core/behaviour.h"
#include "engine/core/runtime.h"
#include "engine/tween/tween_handle.h"

namespace engine {
class UiImage;
}

namespace game {

class FadeInOut : public engine::Behaviour {
public:
    float fadeSpeed = 1;
    std::shared_ptr<engine::AsyncLoad> async;
    int sceneIndex = 0;
    bool isin = true;

    // The fade object of the current scene (the last one created), or null.
    static FadeInOut* Instance();
    // Starts a scene change to `index` on the current fade object: isin false, sceneIndex, show the view.
    // False (logged) when the scene has no fade object.
    static bool ChangeSceneTo(int index);
    // The same towards the fade object's own configured target (the leave handlers' way).
    static bool Leave();
    // Makes `fade` the current fade object. Awake does it too, but a fade object starts inactive (its view
    // is hidden), so scene builders register it as they make it.
    static void Register(FadeInOut& fade);

    FadeInOut();
    const char* TypeName() const override { return "FadeInOut"; }
    void Awake() override;
    void OnEnable() override;
    void Update() override;

    // Enables the image and fades to clear / to black, without any scene change.
    void StartScene();
    void EndScene();

    // True from the start of a scene change until the scene is replaced.
    bool isLeaving() const { return async != nullptr; }
    engine::UiImage* image() const { return Image; }

private:
    void FitToScreen();
    void FadeIn(bool hideWhenDone);
    void StartFadeIn();  // the tween to clear
    void FadeOut(float fromAlpha);
    void StartSceneChange(float fromAlpha);
    float alpha() const;

    // Longest wait at black for the scene's art before the fade to clear starts anyway.
    static constexpr float kMaxArtWait = 0.5f;
    engine::UiImage* Image = nullptr;
    engine::Tween tween_;
    bool hideWhenDone_ = false;
    bool waitingForArt_ = false;  // black, the scene's art still coming
    float blackFor_ = 0;
};

}  // namespace game
