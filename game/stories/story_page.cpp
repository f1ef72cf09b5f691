#include "game/stories/story_page.h"

#include "engine/core/runtime.h"
#include "engine/tween/tweens.h"
#include "engine/ui/ui.h"

namespace game {

namespace {
// The size of the page's parent (the screen: the viewer's scaler counts canvas units in screen pixels);
// the screen's otherwise.
engine::Vec2 ScreenInParent(const engine::GameObject& go) {
    if (const engine::Transform* p = go.transform.parent())
        if (auto* rect = engine::RectOf(p->gameObject())) return rect->size();
    const auto& screen = engine::Runtime::Current().screen;
    return {float(screen.width), float(screen.height)};
}
float ScreenWidthInParent(engine::GameObject& go) { return ScreenInParent(go).x; }
}  // namespace

StoryPage::StoryPage() {
    Field("showTime", &showTime);
    Field("hideDrift", &hideDrift);
    FieldGetter("isShown", [this] { return engine::Json(shown_); });
}

engine::UiImage* StoryPage::image() const { return gameObject().GetComponent<engine::UiImage>(); }

void StoryPage::SetPicture(engine::SpriteRef sprite) {
    if (engine::UiImage* img = image()) img->sprite = std::move(sprite);
}

void StoryPage::LetPictureGo() {
    engine::UiImage* img = image();
    if (!img || !img->sprite) return;
    engine::SpriteRef gone = std::move(img->sprite);
    img->sprite = nullptr;
    if (letGo) letGo(std::move(gone));
}

bool StoryPage::isMoving() const { return engine::Tweens::IsTweening(gameObject()); }

bool StoryPage::CoversScreen() const {
    const engine::GameObject& go = gameObject();
    const engine::UiImage* img = image();
    const engine::RectTransform* rect = engine::RectOf(go);
    if (!go.activeInHierarchy() || !img || !img->enabled() || !rect || !img->sprite || !img->sprite->texture ||
        img->color.a < 1 || !img->sprite->texture->opaque())
        return false;
    // The page is centred on its parent (both pivots in the middle); half a pixel of slack for rounding.
    const engine::Vec2 size = rect->size(), screen = ScreenInParent(go);
    const engine::Vec3 at = go.transform.localPosition;
    return at.x - size.x / 2 <= -screen.x / 2 + 0.5f && at.x + size.x / 2 >= screen.x / 2 - 0.5f &&
           at.y - size.y / 2 <= -screen.y / 2 + 0.5f && at.y + size.y / 2 >= screen.y / 2 - 0.5f;
}

void StoryPage::LateUpdate() {
    // After the tweens of the frame: where both pages stand when drawn.
    if (shown_ || !over_) return;
    engine::UiImage* img = image();
    if (!img) return;
    const bool covered = over_->CoversScreen();
    img->SetEnabled(!covered);
    // The covering page only moves further in, so a covered page is never drawn again: its picture goes
    // now rather than when the drift ends, and its device copy is there for the page after next (a fresh
    // full-screen one costs a frame).
    if (covered) LetPictureGo();
}

void StoryPage::Show(bool animate) {
    engine::GameObject& go = gameObject();
    engine::Tweens::Kill(go);
    shown_ = true;
    over_ = nullptr;
    if (engine::UiImage* img = image()) img->SetEnabled(true);
    go.SetActive(true);
    go.transform.SetAsLastSibling();
    engine::Vec3 p = go.transform.localPosition;
    if (!animate || showTime <= 0) {
        go.transform.localPosition = {0, p.y, p.z};
        return;
    }
    go.transform.localPosition = {ScreenWidthInParent(go), p.y, p.z};
    engine::Tweens::LocalMove(go, {0, p.y, p.z}, showTime).SetEase(engine::Ease::OutCubic);
}

void StoryPage::Hide(bool animate, const StoryPage* over) {
    engine::GameObject& go = gameObject();
    engine::Tweens::Kill(go);
    shown_ = false;
    over_ = over;
    // A hidden page lets its picture go: a story picture is tens of megabytes.
    if (!animate || showTime <= 0) {
        LetPictureGo();
        go.SetActive(false);
        return;
    }
    engine::Vec3 p = go.transform.localPosition;
    engine::Tweens::LocalMove(go, {-hideDrift * ScreenWidthInParent(go), p.y, p.z}, showTime)
        .SetEase(engine::Ease::OutCubic)
        .OnComplete([this, &go] {
            LetPictureGo();
            go.SetActive(false);
        });
}

}  // namespace game
