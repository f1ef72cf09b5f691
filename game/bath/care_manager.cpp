/*
 * Drives the bath as a table of steps that level_ works through: BuildSteps supplies conditions
 * and actions as lambdas, Start builds the table before starting level_, and Update dries the hair
 * before it updates level_. Tools and actions talk through flags such as isdone, isMoved and
 * maskRemoved, which the conditions read. Work that takes time is left to tweens and Invoke, which
 * call back into RushOver and PresentRecord. An action that goes back must therefore undo flags,
 * counters, colours and tool visibility together.
 */
#include "game/bath/care_manager.h"

#include "engine/audio/audio.h"
#include "engine/core/camera.h"
#include "engine/paint/paint_surface.h"
#include "engine/physics/physics.h"
#include "engine/render/particles.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scratch/scratch_layer.h"
#include "engine/ui/ui.h"
#include "game/bath/bath_ball.h"
#include "game/bath/mask.h"
#include "game/kit/color_tweens.h"
#include "game/kit/fly_to_ui.h"
#include "game/kit/level_end.h"
#include "game/kit/scratch_item.h"
#include "game/kit/snapshot.h"
#include "game/shell/game_setting.h"
#include "game/state/game_data_manager.h"
#include "game/state/tracking.h"

namespace game {

namespace {

constexpr const char* kScene = events::kSceneBath;
const engine::Color kOpaque{1, 1, 1, 1};
const engine::Color kClear{1, 1, 1, 0};

// The running controller: process state of the runtime (a fresh runtime starts without one).
struct BathState : engine::Service {
    explicit BathState(engine::Runtime&) {}
    engine::Ref<CareManager> instance;
};

void SetActive(engine::Component* c, bool on) { c->gameObject().SetActive(on); }

engine::SpriteRenderer& RendererOf(engine::Component* c) { return *c->gameObject().GetComponent<engine::SpriteRenderer>(); }

}  // namespace

CareManager* CareManager::instance() {
    engine::Runtime* rt = engine::Runtime::CurrentOrNull();
    return rt ? rt->Get<BathState>().instance.get() : nullptr;
}

// level_ takes the addresses of fields, not their values: the buttons and the coin are still null
// here and are bound by name later, and step is written from both sides. It is declared last in
// the class, so the fields it points to are initialised before it.
CareManager::CareManager()
    : level_(*this, {&nextButton, &restartButton, &backButton, &step, &coin, &waitTime, &isWait}) {
    Field("nextButton", &nextButton);
    Field("restartButton", &restartButton);
    Field("backButton", &backButton);
    Field("口红", &口红);
    FieldGetter("口红Color", [this] { return 口红Color ? engine::Json(口红Color->name) : engine::Json(nullptr); });
    Field("step", &step);
    Field("Ball", &Ball);
    Field("ballItem", &ballItem);
    Field("泡沫", &泡沫);
    Field("面膜褶皱", &面膜褶皱);
    Field("污垢", &污垢);
    Field("吹风机", &吹风机);
    Field("美容仪", &美容仪);
    Field("脏前发", &脏前发);
    Field("脏后发", &脏后发);
    Field("前发", &前发);
    Field("后发", &后发);
    Field("头巾", &头巾);
    Field("appear", &appear);
    Field("disapper", &disapper);
    Field("mask", &mask);
    Field("isblow", &isblow);
    Field("isremove", &isremove);
    Field("waitTime", &waitTime);
    Field("isWait", &isWait);
    Field("coin", &coin);
    FieldGetter("endPopup", [this] { return endPopup ? engine::Json(endPopup->name) : engine::Json(nullptr); });
    Field("Shower", &Shower);
    Field("Shiny", &Shiny);
    Field("CaptureImage", &CaptureImage);
    Field("recordView", &recordView);
    Field("maskRemoved", &maskRemoved);
    // Invoke finds InitScratchCard and RushOver by these strings, so the two spellings must stay
    // equal.
    RegisterMethod("InitScratchCard", [this] { InitScratchCard(); });
    RegisterMethod("HideButton", [this] { HideButton(); });
    RegisterMethod("RushOver", [this] { RushOver(); });
}

// ---- the step table -----------------------------------------------------------------------------

// The conditions are compared exactly as the level was tuned: foam progress <= 0.1; the dirty front
// hair's alpha exactly 0 (drying may overshoot below 0 for one frame before the next hit clamps it); the
// wrinkles' progress exactly 1, once (isremove latches); the mask's isMoved; maskRemoved.
void CareManager::BuildSteps() {
    using Step = StepLevel::Step;
    // The closing number of a row is the step its restart action returns to: step 2 goes to 0,
    // past the pass-through step 1, step 3 to 2 and step 4 to 3. Rows without a restart action
    // carry -1.
    level_.steps = {
        Step{0, [this] { return Ball->isdone && 泡沫->progress() <= kFoamDone; }, nullptr,
             [this] {  // foamed: rinse
                 TrackProgress("lv2");
                 runtime().Get<engine::Audio>().Play("Effects", "Watering");
                 SetActive(ballItem, false);
                 TweenColor(*泡沫->cardRenderer(), kClear, kRinseSeconds);
                 TweenColor(*污垢, kClear, kRinseSeconds);
                 Shower->Play();
                 Invoke("RushOver", kRinseSeconds);
                 // Moves the shared step on inside the click, so the same click also passes row 1,
                 // which has no condition, and the player is at step 2 while the rinse still runs.
                 step = 1;
             },
             nullptr, -1},
        // Rinsed: passed through within the same click; the player never rests here.
        Step{1, nullptr, nullptr, [this] { TrackProgress("lv3"); }, nullptr, -1},
        Step{2, [this] { return 脏前发->color.a == 0; }, nullptr,
             [this] {  // hair dry: lay the mask
                 TrackProgress("lv4");
                 SetActive(吹风机, false);
                 TweenColor(*头巾, kOpaque, 1);
                 TweenColor(*前发, kClear, 1);
                 TweenColor(*后发, kClear, 1);
                 mask->gameObject().SetActive(true);
                 ResetMask();
             },
             [this] {  // back to the foam
                 ballItem->gameObject().SetActive(true);
                 // The tool is active but switched off and the ball behaviour is on, the reverse
                 // of clickBubble, so a tap is needed again. With isclick left set,
                 // BathBall::Update would return at once; with isdone left set, step 0 would wait
                 // for the foam alone.
                 ballItem->SetEnabled(false);
                 Ball->SetEnabled(true);
                 Ball->isclick = false;
                 Ball->isdone = false;
                 Ball->bubble->color = kClear;
                 ballItem->transform().SetPosition(ballItem->originPosition);
                 TweenColor(*泡沫->cardRenderer(), kOpaque, 0);
                 TweenColor(*污垢, kOpaque, 0);
                 泡沫->Fill();
                 泡沫->input = false;
                 SetActive(吹风机, false);
                 isblow = false;
                 SetHairColors(1, 0);
                 // SetHairColors leaves the counters alone; without this reset the first drying
                 // hit would jump to the values of the last round.
                 appear = 0;
                 disapper = 1;
             },
             0},
        Step{3, [this] { return mask->isMoved; }, nullptr,
             [this] {  // mask laid: smooth it
                 TrackProgress("lv5");
                 面膜褶皱->gameObject().SetActive(true);
                 // The wrinkles run opposite to the foam: cleared here, their progress must rise
                 // to 1, while the foam is filled first and its progress must fall to 0.1.
                 面膜褶皱->Clear();
                 SetActive(美容仪, true);
             },
             [this] {  // back to drying
                 SetActive(吹风机, true);
                 TweenColor(*头巾, kClear, 1);
                 SetHairColors(1, 0);
                 SetActive(mask, false);
                 isblow = true;
                 appear = 0;
                 disapper = 1;
                 面膜褶皱->Fill();
             },
             2},
        Step{4, [this] { return 面膜褶皱->progress() == 1 && !isremove; },
             [this] {
                 面膜褶皱->Fill();
                 isremove = true;
             },
             [this] {  // smoothed: the mask dissolves into the photograph
                 TrackProgress("lv6");
                 SetActive(美容仪, false);
                 // The room is done: its art is stretched to the snapshot's scale while the mask fades.
                 if (engine::Camera* cam = engine::Camera::main()) PrepareSnapshot(*cam);
                 // The fade may end after the controller is gone, for instance when the player
                 // leaves during it; the Ref then tests false and PresentRecord is skipped.
                 engine::Ref<CareManager> self(this);
                 TweenColor(RendererOf(mask), kClear, kMaskFadeSeconds).OnComplete([self] {
                     if (self) self->PresentRecord();
                 });
             },
             [this] {  // back to the mask on the tray
                 面膜褶皱->gameObject().SetActive(false);
                 SetActive(美容仪, false);
                 ResetMask();
                 面膜褶皱->Fill();
             },
             3},
        Step{5, [this] { return maskRemoved; }, nullptr,
             [this] {  // the photograph: finish
                 endPopup = level_.OpenEnd(GameDataManager::Instance().gameData.firstBath);
             },
             nullptr, -1},
    };
    // One past the last row, which is step 5.
    level_.finishStep = 6;
    level_.hideRestartFrom = 5;
    level_.stepCoins = kStepCoins;
    level_.hideDelay = kHideButtonDelay;
    level_.finishWait = kFinishWait;
}

// ---- scene start and per-frame work ---------------------------------------------------------------

void CareManager::Start() {
    engine::UiManager& ui = runtime().Get<engine::UiManager>();
    ui.ShowView("Custom", "Fade");
    TrackingProxy::TrackLevelStart();
    TrackingProxy::TrackSubUIEnter(kScene);
    engine::Audio& audio = runtime().Get<engine::Audio>();
    // Comes before the music starts, as StopAll would silence that too.
    audio.StopAll();
    audio.Play("BG", "bgmBath");
    runtime().Get<BathState>().instance = this;
    ui.ShowView("General", "General");
    BuildSteps();
    level_.Start();
    Invoke("InitScratchCard", 0.0001f);
}

void CareManager::Update() {
    DryHair();
    level_.Update();
}

void CareManager::DryHair() {
    // isblow is needed besides step: step is 2 from the rinse click on, but drying has to wait the
    // 2 s until RushOver.
    if (step != 2 || !isblow || !runtime().input.GetMouseButton()) return;
    engine::Vec3 p;
    if (!ScratchItem::PointerWorld(p)) return;
    const engine::RaycastHit2D hit = engine::Physics2D::Raycast(p.xy(), {0, 0}, kHairRayDistance);
    if (!hit || !hit.gameObject()->CompareTag("HairCheck")) return;
    const float dt = runtime().time.deltaTime;
    // Checked before the step, clamped only on the next hit: the alpha may pass its bound for one frame.
    if (appear <= 1) appear += dt;
    else appear = 1;
    // With frames of 0.3 s disapper goes 0.7, 0.4, 0.1, -0.2, and the fifth hit sets exactly 0,
    // which step 2 waits for. Releasing at -0.2 leaves the step unfinished until the hair is hit
    // once more.
    if (disapper >= 0) disapper -= dt;
    else disapper = 0;
    SetHairColors(disapper, appear);
}

// Front and back share each alpha, so step 2 can judge both by the dirty front hair.
void CareManager::SetHairColors(float dirtyAlpha, float cleanAlpha) {
    脏前发->color = {1, 1, 1, dirtyAlpha};
    脏后发->color = {1, 1, 1, dirtyAlpha};
    前发->color = {1, 1, 1, cleanAlpha};
    后发->color = {1, 1, 1, cleanAlpha};
}

// Used on entering step 3 and on going back to it: the mask returns to its start, opaque again,
// and the cleared isMoved makes the player lay it anew.
void CareManager::ResetMask() {
    mask->transform().SetPosition(mask->startPositon);
    mask->transform().localScale = mask->startScale;
    mask->isMoved = false;
    RendererOf(mask).color = kOpaque;
}

void CareManager::ShowNext() { level_.ShowNext(); }

// ---- operations -------------------------------------------------------------------------------------

void CareManager::InitScratchCard() {
    泡沫->Fill();
    // In Restore mode strokes bring the foam back instead of scratching it off; input stays off
    // until clickBubble.
    泡沫->SetMode(engine::ScratchMode::Restore);
    泡沫->input = false;
}

void CareManager::SetOrginalColor() {
    // Not a reference of the bath scene: the lipstick surface is optional.
    if (!口红 || !口红Color) return;
    口红->PutPicture(口红Color->image(), 1);
    口红->Render();
}

void CareManager::HideButton() { level_.HideNext(); }

void CareManager::clickBubble() {
    ballItem->SetEnabled(true);
    Ball->SetEnabled(false);
    泡沫->input = true;
}

engine::TextureRef CareManager::CaptureScreen(engine::Camera& came, engine::Rect r) {
    // The qualifier is needed: a bare CaptureScreen would find this member first and call itself
    // without end.
    return game::CaptureScreen(came, r);
}

void CareManager::RushOver() {
    SetActive(吹风机, true);
    runtime().Get<engine::Audio>().Play("Effects", "dry-my-hair");
    Shower->Stop();
    Shiny->Play();
    isblow = true;
}

void CareManager::TrackProgress(const char* label) { TrackingProxy::TrackSubUIProgress(kScene, label); }

void CareManager::UpdateStep() { level_.OnNext(); }

void CareManager::PresentRecord() {
    LevelEnd::PresentRecord(nextButton, CaptureImage, recordView);
    nextButton->transform().SetRotation(0);
    // Set last, because step 5's condition reads it: the finish is offered once the record has
    // been presented.
    maskRemoved = true;
}

void CareManager::Remake() { level_.Remake(); }

// ---- handlers ---------------------------------------------------------------------------------------

void CareManager::OnNext() { level_.OnNext(); }

void CareManager::OnLeave() { level_.OnLeave(); }

void CareManager::OnFinish() { level_.OnFinish(); }

}  // namespace game
