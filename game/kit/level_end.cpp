#include "game/kit/level_end.h"

#include "engine/core/camera.h"
#include "engine/core/log.h"
#include "engine/ui/ui.h"
#include "game/kit/fly_to_ui.h"
#include "game/kit/snapshot.h"
#include "game/shell/fade_in_out.h"

namespace game::LevelEnd {

engine::TextureRef PresentRecord(engine::Button* nextButton, engine::UiImage* CaptureImage,
                                 engine::GameObject* recordView) {
    engine::Runtime& rt = engine::Runtime::Current();
    engine::TextureRef picture;
    if (engine::Camera* cam = engine::Camera::main())
        picture = CaptureScreen(*cam, {0, 0, float(kSnapshotWidth), float(kSnapshotHeight)});
    else
        engine::Log::Warning("kit", "no main camera: the record view shows no picture");
    rt.Get<engine::UiManager>().ShowView("General", "Record");
    if (CaptureImage && picture) {
        auto sprite = engine::Sprite::Create(picture, {0, 0, kSnapshotWidth, kSnapshotHeight}, {0, 0});
        sprite->name = "ScreenShot";
        CaptureImage->sprite = sprite;
    }
    if (nextButton && recordView) {
        nextButton->transform().SetParent(&recordView->transform, true);
        if (auto* rect = engine::RectOf(nextButton->gameObject()))
            rect->SetAnchoredPosition({kRecordButtonX, kRecordButtonY});
    }
    return picture;
}

bool IsLeaving() {
    FadeInOut* fade = FadeInOut::Instance();
    return fade && (!fade->isin || fade->isLeaving());
}

bool Leave() { return FadeInOut::Leave(); }

namespace {
bool PayAndLeave(int32_t bonus) {
    if (IsLeaving()) return false;
    AddDiamondAndSave(bonus);
    Leave();
    return true;
}
}  // namespace

bool FinishAndLeave() { return PayAndLeave(kFinishBonus); }
bool VideoRewardAndLeave() { return PayAndLeave(kVideoBonus); }

}  // namespace game::LevelEnd
