#include "game/stories/story_page.h"

#include "engine/core/runtime.h"
#include "engine/tween/tweens.h"
#include "engine/ui/ui.h"

namespace game {

namespace {
float ScreenWidthInParent(engine::GameObject& go) {
    // The viewer's scaler counts canvas units in screen pixels; fall back to the screen otherwise.
    if (engine::Transform* p = go.transform.parent())
        if (auto* rect = engine::RectOf(p->gameObject())) return rect->size().x;
    return float(engine::Runtime::Current().screen.width);
}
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

bool StoryPage::isMoving() const { return engine::Tweens::IsTweening(gameObject()); }

void StoryPage::Show(bool animate) {
    engine::GameObject& go = gameObject();
    engine::Tweens::Kill(go);
    shown_ = true;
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

void StoryPage::Hide(bool animate) {
    engine::GameObject& go = gameObject();
    engine::Tweens::Kill(go);
    shown_ = false;
    // A hidden page lets its picture go: a story picture is tens of megabytes.
    if (!animate || showTime <= 0) {
        SetPicture(nullptr);
        go.SetActive(false);
        return;
    }
    engine::Vec3 p = go.transform.localPosition;
    engine::Tweens::LocalMove(go, {-hideDrift * ScreenWidthInParent(go), p.y, p.z}, showTime)
        .SetEase(engine::Ease::OutCubic)
        .OnComplete([this, &go] {
            SetPicture(nullptr);
            go.SetActive(false);
        });
}

}  // namespace game
