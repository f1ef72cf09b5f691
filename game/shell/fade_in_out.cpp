#include "game/shell/fade_in_out.h"

#include "engine/core/log.h"
#include "engine/render/art.h"
#include "engine/tween/tweens.h"
#include "engine/ui/ui.h"
#include "game/shell/shell_state.h"

namespace game {

FadeInOut* FadeInOut::Instance() {
    engine::Runtime* rt = engine::Runtime::CurrentOrNull();
    return rt ? rt->Get<ShellState>().fade.get() : nullptr;
}

bool FadeInOut::ChangeSceneTo(int index) {
    FadeInOut* fade = Instance();
    if (!fade) {
        engine::Log::Warning("shell", "no fade object in this scene: the scene change is dropped");
        return false;
    }
    fade->sceneIndex = index;
    return Leave();
}

bool FadeInOut::Leave() {
    FadeInOut* fade = Instance();
    if (!fade) {
        engine::Log::Warning("shell", "no fade object in this scene: the scene change is dropped");
        return false;
    }
    fade->isin = false;
    fade->runtime().Get<engine::UiManager>().ShowView("Custom", "Fade");
    return true;
}

FadeInOut::FadeInOut() {
    Field("fadeSpeed", &fadeSpeed);
    Field("sceneIndex", &sceneIndex);
    Field("isin", &isin);
    FieldGetter("alpha", [this] { return alpha(); });
    FieldGetter("leaving", [this] { return isLeaving(); });
}

void FadeInOut::Register(FadeInOut& fade) { fade.runtime().Get<ShellState>().fade = &fade; }

void FadeInOut::Awake() { Register(*this); }

float FadeInOut::alpha() const { return Image ? Image->color.a : 0.f; }

void FadeInOut::FitToScreen() {
    Image = gameObject().GetComponent<engine::UiImage>();
    auto* rect = engine::RectOf(gameObject());
    if (!rect) return;
    // The screen in the canvas's units, so the image covers the screen whatever the canvas scaler does.
    float factor = 1;
    if (engine::Canvas* c = rect->rootCanvas()) {
        factor = c->scaleFactor();
        c->mayCoverScreen = true;  // at black nothing below the fade is drawn
    }
    const auto& s = runtime().screen;
    rect->SetSize({float(s.width) / factor, float(s.height) / factor});
}

void FadeInOut::OnEnable() {
    FitToScreen();
    if (!Image) {
        engine::Log::Warning("shell", "the fade object has no image");
        return;
    }
    if (isin) FadeIn(true);
    else StartSceneChange(0);
}

void FadeInOut::Update() {
    // A scene change asked for while the fade-in ran: turn round from where the fade-in had got to, so the
    // screen never flashes.
    if (!isin && !async && Image) StartSceneChange(alpha());
    if (!isin && async && alpha() >= 0.95f) async->allowSceneActivation = true;
    if (waitingForArt_) {
        blackFor_ += runtime().time.deltaTime;
        const auto* art = runtime().TryGet<engine::ArtCache>();
        if (!art || !art->HasComingArt() || blackFor_ >= kMaxArtWait) {
            waitingForArt_ = false;
            StartFadeIn();
        }
    }
}

void FadeInOut::FadeIn(bool hideWhenDone) {
    tween_.Kill();
    Image->color = {0, 0, 0, 1};
    hideWhenDone_ = hideWhenDone;
    // The scene's art is still being uploaded behind the black (engine/render's ArtCache does it while the
    // screen is covered): the fade starts once it is all there, at most kMaxArtWait later, so that the
    // scene's first frames do not upload it all at once.
    const auto* art = runtime().TryGet<engine::ArtCache>();
    if (art && art->HasComingArt()) {
        waitingForArt_ = true;
        blackFor_ = 0;
        return;
    }
    StartFadeIn();
}

void FadeInOut::StartFadeIn() {
    const bool hideWhenDone = hideWhenDone_;
    engine::UiImage* img = Image;
    tween_ = engine::Tweens::ToColor(
        gameObject(), [img] { return img->color; }, [img](engine::Color c) { img->color = c; }, {0, 0, 0, 0},
        fadeSpeed);
    if (hideWhenDone)
        tween_.OnComplete([this] {
            // A scene change that came in meanwhile owns the view now.
            if (isin) runtime().Get<engine::UiManager>().HideView("Custom", "Fade");
        });
}

void FadeInOut::FadeOut(float from) {
    tween_.Kill();
    waitingForArt_ = false;
    Image->color = {0, 0, 0, from};
    engine::UiImage* img = Image;
    tween_ = engine::Tweens::ToColor(
        gameObject(), [img] { return img->color; }, [img](engine::Color c) { img->color = c; }, {0, 0, 0, 1},
        fadeSpeed);
}

void FadeInOut::StartSceneChange(float fromAlpha) {
    if (async) return;  // one load per fade-out
    if (sceneIndex < 0 || sceneIndex >= runtime().sceneCount()) {
        engine::Log::Warning("shell", "fade target " + std::to_string(sceneIndex) +
                                          " is not in the build list; staying in this scene");
        isin = true;
        FadeIn(true);
        return;
    }
    async = runtime().LoadSceneAsync(sceneIndex);
    async->allowSceneActivation = false;
    FadeOut(fromAlpha);
}

void FadeInOut::StartScene() {
    if (!Image) FitToScreen();
    if (!Image) return;
    Image->SetEnabled(true);
    FadeIn(false);
}

void FadeInOut::EndScene() {
    if (!Image) FitToScreen();
    if (!Image) return;
    Image->SetEnabled(true);
    tween_.Kill();
    FadeOut(0);
}

}  // namespace game
