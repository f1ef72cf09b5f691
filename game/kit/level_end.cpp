/*
 * Turns a finished level into its photo screen and gates the paid ways out. PresentRecord
 * photographs the scene through the main camera, opens the record view, crops the picture with
 * RecordWindow and hands the frame to PhotoCelebration. Both rewarded exits run through
 * PayAndLeave, which relies on IsLeaving, and so on the state of the fade object, rather than on a
 * flag of its own.
 */
#include "game/kit/level_end.h"
#include "game/kit/reactions.h"

#include <algorithm>
#include <cmath>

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
        RecordFraming defaults;
        const RecordFraming* framing = &defaults;
        // The first framing found wins; a scene without one gets the defaults declared in
        // RecordFraming.
        for (RecordFraming* f : rt.activeScene().FindAll<RecordFraming>(false)) {
            framing = f;
            break;
        }
        const engine::PixelRect window = engine::Camera::main()
                                             ? RecordWindow(*engine::Camera::main(), framing->centre, framing->height)
                                             : engine::PixelRect{0, 0, kSnapshotWidth, kSnapshotHeight};
        auto sprite = engine::Sprite::Create(picture, window, {0, 0});
        sprite->name = "ScreenShot";
        CaptureImage->sprite = sprite;
    }
    if (nextButton && recordView) {
        nextButton->transform().SetParent(&recordView->transform, true);
        if (auto* rect = engine::RectOf(nextButton->gameObject()))
            rect->SetAnchoredPosition({kRecordButtonX, kRecordButtonY});
    }
    // The photograph is a reward: confetti over the frame (on the record view's canvas, in front of it).
    if (recordView) {
        // The component is reused when present, so presenting again does not stack celebrations on
        // the view.
        PhotoCelebration* photo = recordView->GetComponent<PhotoCelebration>();
        if (!photo) photo = &recordView->AddComponent<PhotoCelebration>();
        engine::GameObject* frame = CaptureImage ? &CaptureImage->gameObject() : recordView;
        photo->PlayOver(*frame);
    }
    return picture;
}

// Scales by pixels per world unit, then clamps. With orthographicSize 5.4, ppu is 1080 / 10.8 =
// 100; a camera at the origin, centre (0, 0.8) and height 10 give h 1000, w 1778, x 71 and y -40,
// which is clamped to 0. World y grows upwards and picture y downwards, hence the subtraction for
// y.
engine::PixelRect RecordWindow(const engine::Camera& cam, engine::Vec2 centre, float height) {
    const float ppu = float(kSnapshotHeight) / (2.f * cam.orthographicSize);
    const engine::Vec3 c = cam.transform().position();
    int h = int(std::lround(std::clamp(height * ppu, 16.f, float(kSnapshotHeight))));
    int w = std::min(kSnapshotWidth, int(std::lround(h * 16.f / 9.f)));
    int x = int(std::lround((centre.x - c.x) * ppu + kSnapshotWidth / 2.f - w / 2.f));
    int y = int(std::lround(kSnapshotHeight / 2.f - (centre.y - c.y) * ppu - h / 2.f));
    x = std::clamp(x, 0, kSnapshotWidth - w);
    y = std::clamp(y, 0, kSnapshotHeight - h);
    return {x, y, w, h};
}

bool IsLeaving() {
    FadeInOut* fade = FadeInOut::Instance();
    return fade && (!fade->isin || fade->isLeaving());
}

bool Leave() { return FadeInOut::Leave(); }

namespace {
// The check has to precede the payment, and the bonus is saved before the fade is requested.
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
