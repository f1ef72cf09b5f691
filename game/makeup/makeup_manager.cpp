// MakeUpManager: scene set-up, the per-frame check and the three handlers. The step table itself (what
// each advance and each step back does) is in makeup_steps.cpp.
#include "game/makeup/makeup_manager.h"

#include "engine/audio/audio.h"
#include "engine/core/camera.h"
#include "engine/paint/paint_controller.h"
#include "engine/paint/paint_surface.h"
#include "engine/scratch/scratch_layer.h"
#include "engine/ui/ui.h"
#include "game/kit/fly_to_ui.h"
#include "game/kit/scratch_item.h"
#include "game/kit/snapshot.h"
#include "game/makeup/makeup_pictures.h"
#include "game/state/game_data_manager.h"
#include "game/state/tracking.h"

namespace game {

namespace {

// An unset texture is reported as JSON null.
engine::Json TextureName(const engine::TextureRef& t) { return t ? engine::Json(t->name) : engine::Json(nullptr); }

// Readies a layer whose step waits for progress to fall (steps 1, 9 and 10): it starts filled, and
// strokes then work in Restore mode. Input stays off so that touches do nothing before the layer's
// step.
void HideFillRestore(engine::ScratchLayer* layer) {
    if (!layer) return;
    layer->Fill();
    layer->SetMode(engine::ScratchMode::Restore);
    layer->input = false;
}

}  // namespace

// `level_` receives addresses of this object's own members and keeps them, so the object must stay
// at one place in memory. Changes to `step` or a button made on either side are seen by the other
// at once.
MakeUpManager::MakeUpManager()
    : level_(*this, {&nextButton, &restartButton, &backButton, &step, &coin, &waitTime_, &isWait_}) {
    Field("nextButton", &nextButton);
    Field("restartButton", &restartButton);
    Field("backButton", &backButton);
    Field("step", &step);
    Field("乱眉", &乱眉);
    Field("精华", &精华);
    Field("问题肌肤", &问题肌肤);
    Field("眼线睫毛", &眼线睫毛);
    Field("腮红", &腮红);
    Field("睫毛", &睫毛);
    Field("唇釉", &唇釉);
    Field("高光", &高光);
    Field("眉毛", &眉毛);
    Field("眼影", &眼影);
    Field("口红", &口红);
    Field("野生眉读", &野生眉读);
    Field("野生眉写", &野生眉写);
    Field("眼线", &眼线);
    // These are getters, giving the texture's name rather than the texture itself.
    FieldGetter("眉毛Texture", [this] { return TextureName(眉毛Texture); });
    FieldGetter("野生眉Texture", [this] { return TextureName(野生眉Texture); });
    FieldGetter("眼影Texture", [this] { return TextureName(眼影Texture); });
    FieldGetter("高光Texture", [this] { return TextureName(高光Texture); });
    FieldGetter("口红Texture", [this] { return TextureName(口红Texture); });
    FieldGetter("眼线Texture", [this] { return TextureName(眼线Texture); });
    Field("PaintController", &PaintController);
    Field("挂眉刀", &挂眉刀);
    Field("精华滴管", &精华滴管);
    Field("化妆湿巾", &化妆湿巾);
    Field("粉底液", &粉底液);
    Field("睫毛笔", &睫毛笔);
    Field("腮红刷", &腮红刷);
    Field("唇釉刷", &唇釉刷);
    Field("口红set", &口红set);
    Field("眼线set", &眼线set);
    Field("眼影刷", &眼影刷);
    Field("眉笔", &眉笔);
    Field("眼影盘", &眼影盘);
    Field("精华瓶", &精华瓶);
    Field("腮红盘", &腮红盘);
    Field("粉底瓶", &粉底瓶);
    Field("方眼影盘", &方眼影盘);
    Field("coin", &coin);
    Field("waitTime", &waitTime_);
    Field("isWait", &isWait_);
    FieldGetter("endPopup", [this] { return endPopup_ ? engine::Json(endPopup_->name) : engine::Json(nullptr); });
    Field("recordView", &recordView);
    Field("CaptureImage", &CaptureImage);
    Field("frameList", &frameList);
    // StepLevel::OnNext invokes this by name after its delay. Without it the click latch would
    // stay set, and further next clicks would be ignored until a Remake.
    RegisterMethod("HideButton", [this] { HideButton(); });

    // The step table: each step's condition (StepDone: "always" for the paint steps and the photograph),
    // its advance and its step back.
    for (int s = 0; s <= kResultStep; ++s) {
        StepLevel::Step row;
        row.step = s;
        // StepDone tests the current `step`, not this row's `s`. That works because StepLevel asks
        // a row only while `step` equals its number; Remake sets `step` before it checks.
        row.done = [this] { return StepDone(); };
        // `s` is captured by value, so each row keeps its own number. OnNext raises `step` itself
        // after this action.
        row.advance = [this, s] { Advance(s); };
        // Step 3, for example, goes back to 2. Step 0 and the steps after kLastWorkingStep keep
        // `backTo` at -1, so Remake leaves them alone.
        if (s >= 1 && s <= kLastWorkingStep) {
            row.back = [this, s] { StepBack(s); };
            row.backTo = s - 1;
        }
        level_.steps.push_back(std::move(row));
    }
    // Without these two limits the defaults of 1 << 30 would stand, and the finish button would
    // never come.
    level_.finishStep = kFinishedStep;
    level_.hideRestartFrom = kResultStep;
    level_.stepCoins = kStepCoins;
    level_.hideDelay = kHideButtonDelay;
    level_.finishWait = kFinishWait;
}

// ---- scene start ------------------------------------------------------------------------------------

void MakeUpManager::Start() {
    engine::UiManager& ui = runtime().Get<engine::UiManager>();
    ui.ShowView("Custom", "Fade");
    TrackingProxy::TrackLevelStart();
    TrackingProxy::TrackSubUIEnter(events::kSceneMakeUp);
    engine::Audio& audio = runtime().Get<engine::Audio>();
    // Must precede both Play calls, or it would cut off the new music and voice too.
    audio.StopAll();
    audio.Play("BG", "bgmMakeup");
    audio.Play("Effects", "pluck-my-eyebrows");
    HideFillRestore(精华);
    HideFillRestore(眼线睫毛);
    HideFillRestore(唇釉);
    ui.ShowView("General", "General");
    level_.Start();
    PrepareSurfaces();
    if (挂眉刀) 挂眉刀->gameObject().SetActive(true);
}

// Puts the stored pictures on the paint surfaces. Each surface is initialised first, then loaded,
// then rendered, so that the picture has somewhere to go and is drawn before painting is switched
// off.
void MakeUpManager::PrepareSurfaces() {
    constexpr int kSize = kStoredPictureSize;
    if (野生眉读) {
        野生眉读->SetEnabled(true);
        野生眉读->Initialise();
        MakeUpPictures::LoadInto(*野生眉读, "野生眉", kSize, kSize);
        // Merged before rendering, so the loaded picture becomes part of the surface's base.
        // Unlike the surfaces below, this one is left enabled.
        野生眉读->MergeLayers();
        野生眉读->Render();
    }
    if (PaintController) PaintController->tool = engine::PaintTool::Erase;
    // Each shows last visit's picture and takes no paint until its step.
    struct Shown {
        engine::PaintSurface* surface;
        const char* picture;
        bool enable;
    };
    const Shown shown[] = {{眉毛, "眉毛", true}, {高光, "高光", true}, {眼影, "眼影", false},
                           {口红, "口红", true}, {眼线, "眼线", true}};
    for (const Shown& s : shown) {
        if (!s.surface) continue;
        // The flag matters just while the surface is set up, since all five end up disabled below.
        if (s.enable) s.surface->SetEnabled(true);  // the eye shadow keeps the flag the scene gave it
        s.surface->Initialise();
        MakeUpPictures::LoadInto(*s.surface, s.picture, kSize, kSize);
        s.surface->Render();
        s.surface->SetEnabled(false);
    }
}

// ---- every frame ------------------------------------------------------------------------------------

bool MakeUpManager::StepDone() const {
    // A missing layer reads as 0, which would pass the "less than" tests, so each case also checks
    // the pointer and a missing layer never completes its step.
    auto progress = [](const engine::ScratchLayer* l) { return l ? l->progress() : 0.f; };
    switch (step) {
        case 0: return 乱眉 && progress(乱眉) > 0.8f;
        // Steps 1 and 2 use the same layer in opposite directions: progress must first drop under
        // 0.1, then climb over 0.9, so the end of step 1 cannot count as the end of step 2.
        case 1: return 精华 && progress(精华) < 0.1f;
        case 2: return 精华 && progress(精华) > 0.9f;
        case 3: return 问题肌肤 && progress(问题肌肤) > 0.9f;
        // Steps with no measure are done from the start, so the next button shows at their first
        // Update.
        case 4:
        case 5:
        case 6: return true;
        case 7: return 腮红 && progress(腮红) < 0.1f;
        case 8: return true;
        case 9: return 眼线睫毛 && progress(眼线睫毛) < 0.1f;
        // A looser limit than the 0.1 above: progress of 0.12 completes this step but would not
        // complete step 9.
        case 10: return 唇釉 && progress(唇釉) < 0.15f;
        case kResultStep: return true;
        // Steps beyond kResultStep have no row in the table, so `level_` does not ask about them.
        default: return false;
    }
}

void MakeUpManager::Update() { level_.Update(); }

// ---- operations -------------------------------------------------------------------------------------

void MakeUpManager::HideButton() { level_.HideNext(); }

// Hides every frame in the list, skipping empty entries.
void MakeUpManager::HideFrame() {
    for (engine::GameObject* frame : frameList)
        if (frame) frame->SetActive(false);
}

engine::TextureRef MakeUpManager::CaptureScreen(engine::Camera& came, engine::Rect r) {
    // The `game::` is needed: the bare name would find this member and call itself forever.
    return game::CaptureScreen(came, r);
}

// Takes the same path as a next click, so the one-advance-per-showing latch covers both.
void MakeUpManager::UpdateStep() { level_.OnNext(); }

void MakeUpManager::Remake() { level_.Remake(); }

// ---- handlers ---------------------------------------------------------------------------------------

// One showing of the next button advances once (a second tap before it hides would pay another coin and
// skip a step whose condition was never met); from step 12 the button belongs to the finish handler.
void MakeUpManager::OnNext() { level_.OnNext(); }

void MakeUpManager::OnLeave() { level_.OnLeave(); }

void MakeUpManager::OnFinish() { level_.OnFinish(); }

}  // namespace game
