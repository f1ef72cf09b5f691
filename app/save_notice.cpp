#include "app/save_notice.h"

#if GT_HAVE_ENGINE_RENDER

#include <algorithm>

#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/render/text.h"

namespace app {

SaveNotice::SaveNotice() {
    sortingLayerName = "UI";
    sortingOrder = 32766;  // above every canvas the game builds, below the frame statistics
}

void SaveNotice::Watch(int failedSaves, float dt) {
    if (!shown_ && failedSaves > 0) {
        shown_ = true;
        left_ = secondsShown;
    } else if (left_ > 0) {
        left_ = std::max(0.f, left_ - dt);
    }
}

void SaveNotice::Draw(engine::DrawContext& ctx) {
    if (left_ <= 0) return;
    const float w = std::min(float(ctx.width()) - 32, textSize * 16.f);
    const float h = textSize * 3.4f;
    const engine::Rect panel{(float(ctx.width()) - w) / 2, float(ctx.height()) - h - textSize * 4.f, w, h};
    // Fades out over its last half second, so it leaves quietly.
    const float alpha = std::min(1.f, left_ / 0.5f);
    ctx.FillRect(panel, {0.36f, 0.22f, 0.34f, alpha});  // opaque: the title under it must not show through
    ctx.FillRect({panel.x, panel.y, panel.w, textSize * 0.18f}, {1.f, 0.62f, 0.72f, alpha});
    engine::TextStyle style;
    style.size = textSize;
    style.color = {1, 1, 1, alpha};
    style.wrap = true;
    runtime().Get<engine::TextSystem>().Draw(ctx, kSaveNoticeText, panel, style);
}

SaveNotice& AddSaveNotice(engine::Runtime& runtime) {
    engine::GameObject& go = runtime.CreateObject("SaveNotice");
    runtime.DontDestroyOnLoad(go);
    return go.AddComponent<SaveNotice>();
}

}  // namespace app

#endif  // GT_HAVE_ENGINE_RENDER
