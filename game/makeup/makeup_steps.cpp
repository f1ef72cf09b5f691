// The make-up's step table: what each advance does (Advance, by the step being left) and what each step
// back undoes (StepBack, by the step being undone). The conditions are MakeUpManager::StepDone.
//
// Words used below: to fill a scratch layer makes its cover wholly erased (progress 1, hidden), to clear
// it makes the cover wholly show (progress 0); Restore paints the cover back, Erase takes it away. To
// enable a paint surface lets it take paint; a disabled one still shows its picture.
#include "engine/audio/audio.h"
#include "engine/core/camera.h"
#include "engine/paint/paint_controller.h"
#include "engine/paint/paint_surface.h"
#include "engine/scratch/scratch_layer.h"
#include "engine/ui/ui.h"
#include "game/behaviours/teach_view.h"
#include "game/kit/level_end.h"
#include "game/kit/reactions.h"
#include "game/kit/scratch_item.h"
#include "game/kit/snapshot.h"
#include "game/makeup/makeup_manager.h"
#include "game/makeup/makeup_pictures.h"
#include "game/state/game_data_manager.h"
#include "game/state/tracking.h"

namespace game {

namespace {

void Show(engine::GameObject* go, bool on) {
    if (go) go->SetActive(on);
}
void Show(engine::Component* c, bool on) {
    if (c) c->gameObject().SetActive(on);
}
void Enable(engine::PaintSurface* s, bool on) {
    if (s) s->SetEnabled(on);
}
void Render(engine::PaintSurface* s) {
    if (s) s->Render();
}
void Fill(engine::ScratchLayer* l) {
    if (l) l->Fill();
}
void Clear(engine::ScratchLayer* l) {
    if (l) l->Clear();
}
void Input(engine::ScratchLayer* l, bool on) {
    if (l) l->input = on;
}
void Mode(engine::ScratchLayer* l, engine::ScratchMode m) {
    if (l) l->SetMode(m);
}
void Save(engine::PaintSurface* s, const char* picture) {
    if (s) MakeUpPictures::Save(*s, picture);
}
int WidthOf(const engine::TextureRef& t) { return t ? t->width() : MakeUpManager::kStoredPictureSize; }
int HeightOf(const engine::TextureRef& t) { return t ? t->height() : MakeUpManager::kStoredPictureSize; }

// Enable, initialise, the stored picture into layer 1 if there is one, render.
void Reload(engine::PaintSurface* s, const char* picture, const engine::TextureRef& size) {
    if (!s) return;
    s->SetEnabled(true);
    s->Initialise();
    MakeUpPictures::LoadInto(*s, picture, WidthOf(size), HeightOf(size));
    s->Render();
}

void Sound(const char* name) { engine::Runtime::Current().Get<engine::Audio>().Play("Effects", name); }

void Progress(const char* label) { TrackingProxy::TrackSubUIProgress(events::kSceneMakeUp, label); }

void SetTool(engine::PaintController* pc, engine::PaintTool t) {
    if (pc) pc->tool = t;
}

}  // namespace

void MakeUpManager::ShowTeaching() {
    runtime().Get<engine::UiManager>().ShowView("General", "Teach");
    TeachView* teach = TeachView::Instance();
    if (!teach) return;
    teach->SetCanvasEnabled(true);
    teach->SetRaycasterEnabled(false);  // the overlay lets touches through to the tools
    teach->Trigger("MakeUpTeach");
}

void MakeUpManager::EndTeaching() {
    GameData& data = GameDataManager::Instance().gameData;
    if (data.isteachMakeUp) return;
    data.isteachMakeUp = true;
    GameDataManager::Instance().SaveGameData();
    if (TeachView* teach = TeachView::Instance()) teach->SetCanvasEnabled(false);
}

void MakeUpManager::Advance(int from) {
    using engine::ScratchMode;
    switch (from) {
        case 0:  // the brows are shaved: the serum is dripped on
            Progress("lv2");
            Show(乱眉, false);
            // The shaved wild brows take no more paint: later tools pass over the brows too.
            Enable(野生眉读, false);
            Input(精华, true);
            Show(精华瓶, true);
            Show(挂眉刀, false);
            Show(精华滴管, true);
            break;
        case 1:  // dripped: the serum wholly shows and is wiped off
            Progress("lv3");
            Clear(精华);
            Mode(精华, ScratchMode::Erase);
            Input(精华, true);
            Show(精华滴管, false);
            Show(精华瓶, false);
            Show(化妆湿巾, true);
            break;
        case 2:  // wiped: the foundation covers the problem skin
            Progress("lv4");
            Show(化妆湿巾, false);
            Input(问题肌肤, true);
            Show(精华, false);
            Show(粉底液, true);
            Show(粉底瓶, true);
            break;
        case 3:  // covered: the eyebrows are drawn
            Progress("lv5");
            Sound("eyebrows");
            Show(粉底瓶, false);
            Show(粉底液, false);
            SetTool(PaintController, engine::PaintTool::Brush);
            Show(问题肌肤, false);
            Enable(眉毛, true);
            Render(眉毛);
            Reload(野生眉写, "野生眉", 野生眉Texture);
            Show(眼影盘, true);
            Show(眉笔, true);
            if (!GameDataManager::Instance().gameData.isteachMakeUp) ShowTeaching();
            break;
        case 4:  // brows drawn: eye shadow and highlighter
            Progress("lv6");
            EndTeaching();
            Sound("eyeshadows");
            Save(眉毛, "眉毛");
            Save(野生眉写, "野生眉");
            // Saved: the brows take no more paint until the player steps back to them.
            Enable(野生眉写, false);
            Show(眉笔, false);
            Show(眼影刷, true);
            Show(眼影盘, false);
            Show(方眼影盘, true);
            Enable(眉毛, false);
            Reload(眼影, "眼影", 眼影Texture);
            Reload(高光, "高光", 高光Texture);
            break;
        case 5:  // eye shadow done: the eyeliner
            Progress("lv7");
            Sound("apply-eyeliner");
            Show(眼影刷, false);
            Show(眼影盘, false);
            Show(方眼影盘, false);
            Enable(眼影, false);
            Enable(高光, false);
            Save(眼影, "眼影");
            Save(高光, "高光");
            Enable(眼线, true);
            Render(眼线);
            Show(眼线set, true);
            break;
        case 6:  // eyeliner done: the blush, brushed back onto a hidden cover
            Progress("lv8");
            Save(眼线, "眼线");
            Show(眼线set, false);
            Enable(眼线, false);
            Input(腮红, true);
            Fill(腮红);
            Mode(腮红, ScratchMode::Restore);
            Show(腮红刷, true);
            Show(腮红盘, true);
            break;
        case 7:  // blush done: it wholly shows; the lipstick
            Progress("lv9");
            Sound("lipstick");
            Show(腮红刷, false);
            Show(腮红盘, false);
            Clear(腮红);
            Input(腮红, false);
            Enable(口红, true);
            Render(口红);
            Show(口红set, true);
            break;
        case 8:  // lipstick done: the lashes
            Progress("lv10");
            Show(口红set, false);
            Enable(口红, false);
            Save(口红, "口红");
            Show(眼线睫毛, true);
            Input(眼线睫毛, true);
            Show(睫毛笔, true);
            break;
        case 9:  // lashes done: the lip gloss
            Progress("lv11");
            Show(睫毛笔, false);
            Show(唇釉刷, true);
            Input(唇釉, true);
            Fill(唇釉);
            Mode(唇釉, ScratchMode::Restore);
            // The last touch: the rest of the picture is stretched to the snapshot's scale meanwhile.
            if (engine::Camera* cam = engine::Camera::main()) PrepareSnapshot(*cam);
            break;
        case 10:  // all done: the photograph
            Show(唇釉刷, false);
            Input(唇釉, false);
            LevelEnd::PresentRecord(nextButton, CaptureImage, recordView);
            // The photograph is a reward: confetti and a fanfare over it, when the scene has them.
            for (PhotoCelebration* photo : runtime().activeScene().FindAll<PhotoCelebration>(false)) {
                engine::Camera* cam = engine::Camera::main();
                photo->Play(cam ? engine::Vec3{cam->transform().position().x, cam->transform().position().y, 0}
                                : engine::Vec3{});
                break;
            }
            break;
        case 11:  // the level ends
            endPopup_ = level_.OpenEnd(GameDataManager::Instance().gameData.firstMakeUp);
            break;
        default:
            break;
    }
}

void MakeUpManager::StepBack(int from) {
    using engine::ScratchMode;
    switch (from) {
        case 1:  // back to the shaving: the messy brows and the saved wild brows return
            Show(乱眉, true);
            Clear(乱眉);
            Fill(精华);
            Input(精华, false);
            Show(精华瓶, false);
            Show(挂眉刀, true);
            Show(精华滴管, false);
            if (野生眉读) {
                Reload(野生眉读, "野生眉", 野生眉Texture);
                野生眉读->MergeLayers();
                野生眉读->Render();
            }
            SetTool(PaintController, engine::PaintTool::Erase);
            break;
        case 2:  // back to the dripping
            Fill(精华);
            Mode(精华, ScratchMode::Restore);
            Input(精华, true);
            Show(精华瓶, true);
            Show(精华滴管, true);
            Show(化妆湿巾, false);
            break;
        case 3:  // back to the wiping
            Show(化妆湿巾, true);
            Clear(问题肌肤);
            Input(问题肌肤, false);
            Show(精华, true);
            Clear(精华);
            Mode(精华, ScratchMode::Erase);
            Show(粉底液, false);
            Show(粉底瓶, false);
            break;
        case 4:  // back to the foundation
            Show(粉底瓶, true);
            Show(粉底液, true);
            Show(问题肌肤, true);
            Clear(问题肌肤);
            Enable(眉毛, false);
            Enable(野生眉写, false);
            Show(眼影盘, false);
            Show(眉笔, false);
            break;
        case 5:  // back to the eyebrows
            Show(眼影盘, true);
            Show(方眼影盘, false);
            Show(眉笔, true);
            Enable(眉毛, true);
            Render(眉毛);
            Enable(野生眉写, true);
            Show(眼影刷, false);
            Enable(眼影, false);
            Enable(高光, false);
            break;
        case 6:  // back to the eye shadow; the eyeliner surface keeps its flag
            Show(眼影刷, true);
            Show(眼影盘, false);
            Show(方眼影盘, true);
            Enable(眼影, true);
            Enable(高光, true);
            Render(眼影);
            Render(高光);
            Show(眼线set, false);
            break;
        case 7:  // back to the eyeliner
            Show(眼线set, true);
            Enable(眼线, true);
            Input(腮红, false);
            Clear(腮红);
            Show(腮红刷, false);
            Show(腮红盘, false);
            break;
        case 8:  // back to the blush
            Show(腮红刷, true);
            Show(腮红盘, true);
            Fill(腮红);
            Input(腮红, true);
            Enable(口红, false);
            Show(口红set, false);
            break;
        case 9:  // back to the lipstick
            Show(口红set, true);
            Enable(口红, true);
            Show(眼线睫毛, false);
            Show(睫毛笔, false);
            break;
        case 10:  // back to the lashes
            Show(睫毛笔, true);
            Clear(眼线睫毛);
            Show(唇釉刷, false);
            Fill(唇釉);
            Input(唇釉, false);
            break;
        default:
            break;  // 11 and 12 undo nothing (the restart button is hidden there)
    }
}

}  // namespace game
