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
#include "game/monetize/ad_manager.h"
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

void SetActive(engine::Component* c, bool on) {
    if (c) c->gameObject().SetActive(on);
}

void SetColor(engine::SpriteRenderer* r, engine::Color c) {
    if (r) r->color = c;
}

void Fade(engine::SpriteRenderer* r, engine::Color to, float seconds) {
    if (r) TweenColor(*r, to, seconds);
}

engine::SpriteRenderer* RendererOf(engine::Component* c) {
    return c ? c->gameObject().GetComponent<engine::SpriteRenderer>() : nullptr;
}

}  // namespace

CareManager* CareManager::instance() {
    engine::Runtime* rt = engine::Runtime::CurrentOrNull();
    return rt ? rt->Get<BathState>().instance.get() : nullptr;
}

CareManager::CareManager() {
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
    RegisterMethod("InitScratchCard", [this] { InitScratchCard(); });
    RegisterMethod("HideButton", [this] { HideButton(); });
    RegisterMethod("RushOver", [this] { RushOver(); });
}

// ---- scene start and per-frame check ----------------------------------------------------------------

void CareManager::Start() {
    engine::UiManager& ui = runtime().Get<engine::UiManager>();
    ui.ShowView("Custom", "Fade");
    TrackingProxy::TrackLevelStart();
    TrackingProxy::TrackSubUIEnter(kScene);
    engine::Audio& audio = runtime().Get<engine::Audio>();
    audio.StopAll();
    audio.Play("BG", "bgmBath");
    runtime().Get<BathState>().instance = this;
    ui.ShowView("General", "General");
    if (nextButton) nextButton->onClick.AddListener(*this, [this] { OnNext(); });
    if (backButton) backButton->onClick.AddListener(*this, [this] { OnLeave(); });
    if (restartButton) restartButton->onClick.AddListener(*this, [this] { Remake(); });
    Invoke("InitScratchCard", 0.0001f);
}

void CareManager::Update() {
    if (backButton) {
        backButton->onClick.RemoveAllListeners();
        backButton->onClick.AddListener(*this, [this] { OnLeave(); });
    }
    DryHair();
    if (isWait) waitTime += runtime().time.deltaTime;
    if (step == 0 && Ball && Ball->isdone && 泡沫 && 泡沫->progress() <= kFoamDone) ShowNext();
    if (脏前发 && 脏前发->color.a == 0 && step == 2) ShowNext();
    if (mask && mask->isMoved && step == 3) ShowNext();
    if (面膜褶皱 && 面膜褶皱->progress() == 1 && step == 4 && !isremove) {
        面膜褶皱->Fill();
        ShowNext();
        isremove = true;
    }
    if (step == 5) {
        if (!maskRemoved) return;
        SetActive(restartButton, false);
        ShowNext();
    }
    if (step == 6 && waitTime > kFinishWait) {
        ShowNext();
        GameDataManager::Instance().SaveGameData();
        if (nextButton) {
            nextButton->onClick.RemoveAllListeners();
            nextButton->onClick.AddListener(*this, [this] { OnFinish(); });
        }
    }
}

void CareManager::DryHair() {
    if (step != 2 || !isblow || !runtime().input.GetMouseButton()) return;
    engine::Vec3 p;
    if (!ScratchItem::PointerWorld(p)) return;
    const engine::RaycastHit2D hit = engine::Physics2D::Raycast(p.xy(), {0, 0}, kHairRayDistance);
    if (!hit || !hit.gameObject()->CompareTag("HairCheck")) return;
    const float dt = runtime().time.deltaTime;
    // Checked before the step, clamped only on the next hit: the alpha may pass its bound for one frame.
    if (appear <= 1) appear += dt;
    else appear = 1;
    if (disapper >= 0) disapper -= dt;
    else disapper = 0;
    SetHairColors(disapper, appear);
}

void CareManager::SetHairColors(float dirtyAlpha, float cleanAlpha) {
    SetColor(脏前发, {1, 1, 1, dirtyAlpha});
    SetColor(脏后发, {1, 1, 1, dirtyAlpha});
    SetColor(前发, {1, 1, 1, cleanAlpha});
    SetColor(后发, {1, 1, 1, cleanAlpha});
}

void CareManager::ShowNext() { SetActive(nextButton, true); }

// ---- operations -------------------------------------------------------------------------------------

void CareManager::InitScratchCard() {
    if (!泡沫) return;
    泡沫->Fill();
    泡沫->SetMode(engine::ScratchMode::Restore);
    泡沫->input = false;
}

void CareManager::SetOrginalColor() {
    if (!口红 || !口红Color) return;
    口红->PutPicture(口红Color->image(), 1);
    口红->Render();
}

void CareManager::HideButton() { SetActive(nextButton, false); }

void CareManager::clickBubble() {
    if (ballItem) ballItem->SetEnabled(true);
    if (Ball) Ball->SetEnabled(false);
    if (泡沫) 泡沫->input = true;
}

engine::TextureRef CareManager::CaptureScreen(engine::Camera& came, engine::Rect r) {
    return game::CaptureScreen(came, r);
}

void CareManager::RushOver() {
    SetActive(吹风机, true);
    runtime().Get<engine::Audio>().Play("Effects", "dry-my-hair");
    if (Shower) Shower->Stop();
    if (Shiny) Shiny->Play();
    isblow = true;
}

void CareManager::TrackProgress(const char* label) { TrackingProxy::TrackSubUIProgress(kScene, label); }

void CareManager::UpdateStep() {
    if (step == 0) {
        TrackProgress("lv2");
        runtime().Get<engine::Audio>().Play("Effects", "Watering");
        SetActive(ballItem, false);
        if (泡沫) Fade(泡沫->cardRenderer(), kClear, kRinseSeconds);
        Fade(污垢, kClear, kRinseSeconds);
        if (Shower) Shower->Play();
        Invoke("RushOver", kRinseSeconds);
        step = 1;
    }
    if (step == 1) TrackProgress("lv3");
    if (step == 2) {
        TrackProgress("lv4");
        SetActive(吹风机, false);
        Fade(头巾, kOpaque, 1);
        Fade(前发, kClear, 1);
        Fade(后发, kClear, 1);
        if (mask) {
            mask->gameObject().SetActive(true);
            mask->transform().SetPosition(mask->startPositon);
            mask->transform().localScale = mask->startScale;
            mask->isMoved = false;
            SetColor(RendererOf(mask), kOpaque);
        }
    }
    if (step == 3) {
        TrackProgress("lv5");
        if (面膜褶皱) {
            面膜褶皱->gameObject().SetActive(true);
            面膜褶皱->Clear();
        }
        SetActive(美容仪, true);
    }
    if (step == 4) {
        TrackProgress("lv6");
        SetActive(美容仪, false);
        if (engine::SpriteRenderer* r = RendererOf(mask)) {
            engine::Ref<CareManager> self(this);
            TweenColor(*r, kClear, kMaskFadeSeconds).OnComplete([self] {
                if (self) self->PresentRecord();
            });
        }
    }
    if (step == 5) {
        GameData& data = GameDataManager::Instance().gameData;
        if (!data.firstBath) {
            Monetize::AdManager::ShowExtraInterstitial();
            TrackingProxy::TrackShowAdInt();
        }
        data.firstBath = false;
        GameDataManager::Instance().SaveGameData();
        endPopup = runtime().Get<engine::UiManager>().ShowPopup("End");
        isWait = true;
    }
    ++step;
    const GameSettingValues* gs = GameSetting::instance();
    const int32_t m = gs ? gs->M : GameSettingValues{}.M;
    if (coin) coin->Move(m * kStepCoins);
}

void CareManager::PresentRecord() {
    LevelEnd::PresentRecord(nextButton, CaptureImage, recordView);
    if (nextButton) nextButton->transform().SetRotation(0);
    maskRemoved = true;
}

void CareManager::Remake() {
    switch (step) {
        case 2:
            if (ballItem) {
                ballItem->gameObject().SetActive(true);
                ballItem->SetEnabled(false);
            }
            if (Ball) {
                Ball->SetEnabled(true);
                Ball->isclick = false;
                Ball->isdone = false;
                if (Ball->bubble) Ball->bubble->color = kClear;
            }
            if (ballItem) ballItem->transform().SetPosition(ballItem->originPosition);
            if (泡沫) {
                Fade(泡沫->cardRenderer(), kOpaque, 0);
                Fade(污垢, kOpaque, 0);
                泡沫->Fill();
                泡沫->input = false;
            } else {
                Fade(污垢, kOpaque, 0);
            }
            SetActive(吹风机, false);
            isblow = false;
            SetHairColors(1, 0);
            appear = 0;
            disapper = 1;
            step = 0;
            break;
        case 3:
            SetActive(吹风机, true);
            Fade(头巾, kClear, 1);
            SetHairColors(1, 0);
            SetActive(mask, false);
            isblow = true;
            appear = 0;
            disapper = 1;
            if (面膜褶皱) 面膜褶皱->Fill();
            step = 2;
            break;
        case 4:
            if (面膜褶皱) 面膜褶皱->gameObject().SetActive(false);
            SetActive(美容仪, false);
            if (mask) {
                mask->transform().SetPosition(mask->startPositon);
                mask->transform().localScale = mask->startScale;
                mask->isMoved = false;
            }
            if (面膜褶皱) 面膜褶皱->Fill();
            SetColor(RendererOf(mask), kOpaque);
            step = 3;
            break;
        case 5:
            step = 4;
            break;
        default:
            break;  // step 0: nothing to undo; 6 is past the restart button
    }
}

// ---- handlers ---------------------------------------------------------------------------------------

void CareManager::OnNext() {
    // The next handler serves steps 0 to 5; from 6 on the button belongs to the finish handler. A second
    // click in the 0.1 s before the button hides must not run a step that does not exist (it would pay
    // a coin for nothing and leave the level past its finish).
    if (step > 5) return;
    UpdateStep();
    Invoke("HideButton", kHideButtonDelay);
}

void CareManager::OnLeave() { LevelEnd::Leave(); }

void CareManager::OnFinish() { LevelEnd::FinishAndLeave(); }

}  // namespace game
