// StoryPage: one of the viewer's two full-screen picture views. It shows its picture in the UI image on
// its own object and has a show and a hide animation: a page turned in slides over the screen from the
// right edge; the page it covers drifts a little to the left and is switched off once covered. Both are
// plain moves of opaque pictures (no fading), which the software renderer draws as cheap 1:1 copies.
#pragma once

#include <functional>

#include "engine/core/behaviour.h"
#include "engine/render/sprite.h"

namespace engine {
class UiImage;
}

namespace game {

class StoryPage : public engine::Behaviour {
public:
    float showTime = 0.6f;   // seconds of the slide in
    float hideDrift = 0.3f;  // how far the covered page drifts, in screen widths

    StoryPage();
    const char* TypeName() const override { return "StoryPage"; }

    // Where the page's picture goes once the page lets it go (the viewer frees pictures off the main
    // thread); dropped here when unset.
    std::function<void(engine::SpriteRef)> letGo;

    engine::UiImage* image() const;
    void SetPicture(engine::SpriteRef sprite);
    // On top of the other page, then in place at once (animate false) or sliding in from the right.
    void Show(bool animate);
    // Off at once, or after drifting aside for the length of the show animation of `over`, the page that
    // covers it. While `over` covers the whole screen with an opaque picture, this page is not drawn (on
    // a portrait screen a coming page covers it from the first frame: drawing both doubled the cost of a
    // page turn for nothing), and from then on it lets its picture go (its device copy then serves the
    // next page made: no frame pays for a fresh one).
    void Hide(bool animate, const StoryPage* over = nullptr);
    bool isShown() const { return shown_; }
    bool isMoving() const;
    // Whether this page's opaque picture covers its parent's whole rect (the screen) where it stands now.
    bool CoversScreen() const;

    void LateUpdate() override;

private:
    void LetPictureGo();
    bool shown_ = false;
    const StoryPage* over_ = nullptr;
};

}  // namespace game
