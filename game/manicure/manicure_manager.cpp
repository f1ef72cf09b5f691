/*
 * Describes the manicure as a table of nine steps and lets a StepLevel run it: Start fills the
 * table, and Update and the button handlers only forward to that level. An advance action sets up
 * the tools and scratch layers of the step to come and ends in Advanced; a back action rebuilds
 * the state the previous step needs. The scratch layers carry their fill, mode and input from one
 * step to the next, so a change in one action has to be matched in its neighbours. The painted
 * picture is loaded on the way into painting and saved on the way to the result.
 */
#include "game/manicure/manicure_manager.h"

#include <algorithm>
#include <string>

#include "engine/audio/audio.h"
#include "engine/core/camera.h"
#include "engine/paint/paint_surface.h"
#include "engine/scratch/scratch_layer.h"
#include "engine/ui/ui.h"
#include "game/dressing/hand.h"
#include "game/kit/fly_to_ui.h"
#include "game/kit/level_end.h"
#include "game/kit/scratch_item.h"
#include "game/kit/snapshot.h"
#include "game/manicure/move_nail.h"
#include "game/manicure/organ_nail_card_manager.h"
#include "game/shell/game_setting.h"
#include "game/state/game_data_manager.h"
#include "game/state/picture_store.h"
#include "game/state/tracking.h"

namespace game {

namespace {

constexpr const char* kScene = events::kSceneManicure;
// Indexed by the step being left, so leaving step 0 reports "lv2" and leaving step 7 reports
// "lv9"; step 8 reports nothing.
constexpr const char* kLabels[] = {"lv2", "lv3", "lv4", "lv5", "lv6", "lv7", "lv8", "lv9"};

// Both overloads skip null, so an action still runs through when one of these fields is not wired.
void SetActive(engine::Component* c, bool on) {
    if (c) c->gameObject().SetActive(on);
}
void SetActive(engine::GameObject* go, bool on) {
    if (go) go->SetActive(on);
}

// Switches only the layer's input flag; its object stays active, unlike with SetActive.
void Input(engine::ScratchLayer* l, bool on) {
    if (l) l->input = on;
}
void Mode(engine::ScratchLayer* l, engine::ScratchMode m) {
    if (l) l->SetMode(m);
}
void FillNow(engine::ScratchLayer* l) {
    if (l) l->Fill();
}
void ClearNow(engine::ScratchLayer* l) {
    if (l) l->Clear();
}

// True at the first pixel whose alpha is not 0. An image without four channels has no alpha byte
// to test here, so it counts as ink unless it is empty.
bool AnyInk(const engine::Image& img) {
    if (img.channels != 4) return !img.pixels.empty();
    // Alpha is the fourth byte of each pixel: indexes 3, 7, 11 and so on, at most 262,144 tests
    // for a 512 x 512 picture.
    for (size_t i = 3; i < img.pixels.size(); i += 4)
        if (img.pixels[i] != 0) return true;
    return false;
}

}  // namespace

ManicureManager::ManicureManager() {
    Field("nail1", &nail1);
    Field("nextButton", &nextButton);
    Field("restartButton", &restartButton);
    Field("backButton", &backButton);
    Field("step", &step);
    Field("污渍1", &污渍1);
    Field("污渍2", &污渍2);
    Field("污渍3", &污渍3);
    Field("水", &水);
    Field("擦亮", &擦亮);
    Field("胶", &胶);
    Field("移动甲片1", &移动甲片1);
    Field("移动甲片2", &移动甲片2);
    Field("移动甲片3", &移动甲片3);
    Field("移动甲片4", &移动甲片4);
    Field("移动甲片5", &移动甲片5);
    Field("甲片set", &甲片set);
    Field("美甲", &美甲);
    Field("paintNail1", &paintNail1);
    Field("paintNail2", &paintNail2);
    Field("paintNail3", &paintNail3);
    Field("paintNail4", &paintNail4);
    Field("paintNail5", &paintNail5);
    Field("paintSet", &paintSet);
    // Textures are exposed through a getter as their name, or null when there is none, as they
    // have no plain value to bind.
    FieldGetter("美甲texture", [this] { return 美甲texture ? engine::Json(美甲texture->name) : engine::Json(nullptr); });
    static const char* const kTextureNames[] = {"Texture1", "Texture2", "Texture3", "Texture4", "Texture5"};
    // The index is captured by value because the getter runs after this loop has ended; "Texture3"
    // reads Texture[2].
    for (size_t i = 0; i < Texture.size(); ++i)
        FieldGetter(kTextureNames[i], [this, i] { return Texture[i] ? engine::Json(Texture[i]->name) : engine::Json(nullptr); });
    Field("水刷", &水刷);
    Field("锉刀", &锉刀);
    Field("指甲剪", &指甲剪);
    Field("湿巾", &湿巾);
    Field("凝胶", &凝胶);
    Field("指甲油", &指甲油);
    Field("CaptureImage", &CaptureImage);
    Field("recordView", &recordView);
    Field("hand", &hand);
    Field("waitTime", &waitTime_);
    Field("isWait", &isWait_);
    FieldGetter("endPopup", [this] { return endPopup_ ? engine::Json(endPopup_->name) : engine::Json(nullptr); });
    Field("coin", &coin);
    Field("nailChoice", &nailChoice);
    RegisterMethod("HideButton", [this] { HideButton(); });
}

// ---- the step table -----------------------------------------------------------------------------------

void ManicureManager::BuildSteps() {
    using Step = StepLevel::Step;
    auto always = [] { return true; };
    // The meters are looked up on every call. Without an instance the step counts as not done.
    auto meters = [] {
        const OrganNailCardManager* m = OrganNailCardManager::instance();
        return m && m->isdone();
    };
    // An entry holds its step number, its condition, the advance action, the back action and the
    // step to go back to, which is the number before its own. Steps 0 and 8 have no back action
    // and carry -1 instead.
    level_.steps = {
        Step{0, meters, nullptr,
             [this] {  // wet: filing begins
                 TrackingProxy::TrackSubUIProgress(kScene, kLabels[0]);
                 // The water layer changes roles: step 0 rubbed it in with Restore, and from here
                 // it is cleared and set to Erase. It keeps its input along with 污渍1, so both
                 // layers respond while filing.
                 ClearNow(水);
                 Input(污渍1, true);
                 SetActive(锉刀, true);
                 SetActive(水刷, false);
                 Input(水, true);
                 Mode(水, engine::ScratchMode::Erase);
                 Advanced();
             },
             nullptr, -1},
        Step{1, meters, nullptr,
             [this] {  // filed: clipping begins
                 TrackingProxy::TrackSubUIProgress(kScene, kLabels[1]);
                 SetActive(水, false);
                 SetActive(锉刀, false);
                 SetActive(污渍1, false);
                 // Clipping works on two layers at once, so both get their input here and both are
                 // hidden when the step is left.
                 Input(污渍2, true);
                 Input(污渍3, true);
                 SetActive(指甲剪, true);
                 Advanced();
             },
             [this] {  // back to the water
                 // Filled plus Restore is the pair a layer gets wherever it is to be rubbed in;
                 // cleared plus Erase is the opposite pair. The water goes back to the first, and
                 // 污渍1 stops taking input until filing begins again.
                 FillNow(水);
                 ClearNow(污渍1);
                 Input(污渍1, false);
                 SetActive(锉刀, false);
                 SetActive(水刷, true);
                 Input(水, true);
                 Mode(水, engine::ScratchMode::Restore);
             },
             0},
        Step{2, meters, nullptr,
             [this] {  // clipped: wiping begins
                 TrackingProxy::TrackSubUIProgress(kScene, kLabels[2]);
                 SetActive(指甲剪, false);
                 SetActive(湿巾, true);
                 SetActive(污渍2, false);
                 SetActive(污渍3, false);
                 Input(擦亮, true);
                 FillNow(擦亮);
                 Mode(擦亮, engine::ScratchMode::Restore);
                 Advanced();
             },
             [this] {  // back to filing
                 // The advance to clipping hid the water, so it is shown again first and then
                 // given the cleared, Erase state in which filing began.
                 SetActive(水, true);
                 Mode(水, engine::ScratchMode::Erase);
                 ClearNow(水);
                 SetActive(锉刀, true);
                 SetActive(污渍1, true);
                 ClearNow(污渍2);
                 Input(污渍2, false);
                 ClearNow(污渍3);
                 Input(污渍3, false);
                 SetActive(指甲剪, false);
             },
             1},
        Step{3, meters, nullptr,
             [this] {  // wiped: the gel begins
                 TrackingProxy::TrackSubUIProgress(kScene, kLabels[3]);
                 SetActive(湿巾, false);
                 SetActive(凝胶, true);
                 SetActive(水, false);
                 Input(胶, true);
                 FillNow(胶);
                 Mode(胶, engine::ScratchMode::Restore);
                 Advanced();
             },
             [this] {  // back to clipping
                 SetActive(指甲剪, true);
                 SetActive(湿巾, false);
                 // These two layers were only hidden when wiping began and their input stayed on,
                 // so showing and clearing them is enough.
                 SetActive(污渍2, true);
                 SetActive(污渍3, true);
                 ClearNow(污渍2);
                 ClearNow(污渍3);
                 Input(擦亮, true);
                 FillNow(擦亮);
                 Mode(擦亮, engine::ScratchMode::Restore);
             },
             2},
        Step{4, meters, nullptr,
             [this] {  // gel on: the nail pieces
                 TrackingProxy::TrackSubUIProgress(kScene, kLabels[4]);
                 SetActive(凝胶, false);
                 SetActive(甲片set, true);
                 Advanced();
             },
             [this] {  // back to wiping
                 SetActive(湿巾, true);
                 SetActive(凝胶, false);
                 SetActive(水, false);
                 // The gel layer must not react while the nails are wiped; the next advance turns
                 // its input on again.
                 Input(胶, false);
                 FillNow(胶);
                 // Wiping starts over from a filled layer. Its input and Restore mode are still
                 // set from the advance out of clipping.
                 FillNow(擦亮);
             },
             3},
        Step{5, [this] { return PiecesMoved(); }, nullptr,
             [this] {  // the pieces are on: painting begins
                 TrackingProxy::TrackSubUIProgress(kScene, kLabels[5]);
                 SetActive(美甲, true);
                 SetActive(指甲油, true);
                 SetActive(甲片set, false);
                 // Runs on every advance from the pieces, so the last saved picture is put in
                 // again; a step back from the designs does not reload it.
                 LoadPicture();
                 Advanced();
             },
             [this] {  // back to the gel
                 runtime().Get<engine::Audio>().Play("Effects", "nail-glue");
                 SetActive(凝胶, true);
                 // Only the fill is renewed: the gel layer kept its input and Restore mode from
                 // the advance that started the gel.
                 FillNow(胶);
                 SetActive(甲片set, false);
             },
             4},
        Step{6, always, nullptr,
             [this] {  // painted: the designs
                 TrackingProxy::TrackSubUIProgress(kScene, kLabels[6]);
                 // While a design is chosen, the rest of the picture is stretched to the snapshot's scale.
                 if (engine::Camera* cam = engine::Camera::main()) PrepareSnapshot(*cam);
                 // Disables the surface component but leaves its object active; the back action of
                 // the next step enables it again.
                 美甲->SetEnabled(false);
                 SetActive(指甲油, false);
                 SetHandEnabled(true);
                 SetActive(nailChoice, true);
                 Advanced();
             },
             [this] {  // back to the pieces
                 runtime().Get<engine::Audio>().Play("Effects", "nails-paint");
                 SetActive(美甲, false);
                 SetActive(指甲油, false);
                 SetActive(甲片set, true);
                 // PutBack relies on the place each piece recorded when it was tapped, and this
                 // step is reached only after all five were marked moved.
                 for (int i = 0; i < 5; ++i) piece(i)->PutBack();
             },
             5},
        Step{7, always, nullptr,
             [this] {  // chosen: the result
                 TrackingProxy::TrackSubUIProgress(kScene, kLabels[7]);
                 SetActive(nailChoice, false);
                 LevelEnd::PresentRecord(nextButton, CaptureImage, recordView);
                 // The painting is written only here, so strokes are not stored until the player
                 // goes on from the designs to the result.
                 SavePicture();
                 SetActive(指甲油, false);
                 Advanced();
             },
             [this] {  // back to painting
                 SetActive(nailChoice, false);
                 美甲->SetEnabled(true);
                 SetActive(指甲油, true);
                 SetHandEnabled(false);
             },
             6},
        // The photograph and the popup "End" have no step back: the restart button is hidden there, and
        // going back from the popup would open it (and pay its count) a second time.
        Step{8, always, nullptr,
             [this] {  // the end
                 // Kept for endPopup(). The advance then leads to step 9, which is kFinishStep and
                 // has no entry in this table.
                 endPopup_ = level_.OpenEnd(GameDataManager::Instance().gameData.firstManicure);
                 Advanced();
             },
             nullptr, -1},
    };
    level_.finishStep = kFinishStep;
    level_.hideRestartFrom = kHideRestartFrom;
    level_.stepCoins = kStepCoins;
    level_.hideDelay = kHideButtonDelay;
    level_.finishWait = kFinishWait;
}

void ManicureManager::Advanced() {
    // Progress left over from the finished step would otherwise satisfy the next meter step at
    // once, and its next button would show with no nail rubbed.
    if (OrganNailCardManager* meters = OrganNailCardManager::instance()) meters->Open();
}

// isMoved is set at the tap, not on landing, so this can turn true while the last piece is still
// in its 0.5 s flight.
bool ManicureManager::PiecesMoved() const {
    for (int i = 0; i < 5; ++i)
        if (!piece(i)->isMoved) return false;
    return true;
}

// Takes 0 to 4 with no range check; piece(0) is 移动甲片1.
MoveNail* ManicureManager::piece(int i) const {
    MoveNail* const pieces[] = {移动甲片1, 移动甲片2, 移动甲片3, 移动甲片4, 移动甲片5};
    return pieces[i];
}

// ---- scene start and per-frame work -------------------------------------------------------------------

void ManicureManager::Start() {
    engine::UiManager& ui = runtime().Get<engine::UiManager>();
    ui.ShowView("Custom", "Fade");
    TrackingProxy::TrackLevelStart();
    TrackingProxy::TrackSubUIEnter(kScene);
    engine::Audio& audio = runtime().Get<engine::Audio>();
    // Everything is stopped before the level's music starts, or the music would be silenced too.
    audio.StopAll();
    audio.Play("BG", "bgmManicure");
    // No advance leads into step 0, so its tool and the water's mode are set here.
    Mode(水, engine::ScratchMode::Restore);
    SetActive(水刷, true);
    ui.ShowView("General", "General");
    // The table and its limits have to be in place before the level starts on them.
    BuildSteps();
    level_.Start();
}

void ManicureManager::Update() { level_.Update(); }

void ManicureManager::HideButton() { level_.HideNext(); }

// Takes the same path as OnNext, so the level's handling of a press applies to either call.
void ManicureManager::UpdateStep() { level_.OnNext(); }

void ManicureManager::Remake() { level_.Remake(); }

void ManicureManager::OnNext() { level_.OnNext(); }

void ManicureManager::OnLeave() { level_.OnLeave(); }

void ManicureManager::OnFinish() { level_.OnFinish(); }

void ManicureManager::LoadPicture() {
    if (!美甲) return;
    美甲->Initialise();
    // A picture that cannot be read comes back wholly transparent; putting it in would wipe the nails off
    // the surface, so it is treated as missing (its file stays as it is until the next save replaces it).
    if (engine::TextureRef saved = TextureManager::TextureLoad(kPicture, kPictureSize, kPictureSize);
        saved && AnyInk(saved->image()))
        美甲->PutPicture(saved->image(), 1);
    // Runs with or without a saved picture, so the surface is drawn in both cases.
    美甲->Render();
}

void ManicureManager::SavePicture() {
    if (!美甲) return;
    const engine::Image& pixels = 美甲->ActiveLayerPixels();
    auto texture = engine::Texture::FromImage(pixels);
    // Stores the active layer alone, at that layer's own width and height.
    TextureManager::TextureSave(kPicture, *texture, 美甲->activeLayerWidth(), 美甲->activeLayerHeight());
}

void ManicureManager::SetHandEnabled(bool on) {
    if (Hand* h = Hand::Instance()) h->SetEnabled(on);
}

engine::TextureRef ManicureManager::CaptureScreen(engine::Camera& came, engine::Rect r) {
    // The qualifier is needed: the member hides the free function of the same name, and an
    // unqualified call would call itself without end.
    return game::CaptureScreen(came, r);
}

}  // namespace game
