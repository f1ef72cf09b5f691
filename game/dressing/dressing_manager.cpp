/*
 * Runs the dressing scene from entry to departure. Awake picks the background index from the saved
 * progress, and Start then uses it to switch the backgrounds, opens the views and registers the
 * manager in a per-runtime service that instance() reads and OnDestroy clears. The next button has
 * two roles: its first click poses the girl and takes the photograph, and from then on it leaves
 * the scene.
 */
#include "game/dressing/dressing_manager.h"

#include "engine/audio/audio.h"
#include "engine/render/particles.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/ui.h"
#include "game/behaviours/teach_view.h"
#include "game/dressing/outfit_reaction.h"
#include "game/dressing/player.h"
#include "game/kit/level_end.h"
#include "game/state/game_data_manager.h"

namespace game {

namespace {

// The running manager: process state of the runtime (a fresh runtime starts without one).
struct DressingState : engine::Service {
    explicit DressingState(engine::Runtime&) {}
    engine::Ref<DressingManager> instance;
};

}  // namespace

// Null when no runtime is current, before a manager has started, and after the registered one has
// been destroyed.
DressingManager* DressingManager::instance() {
    engine::Runtime* rt = engine::Runtime::CurrentOrNull();
    return rt ? rt->Get<DressingState>().instance.get() : nullptr;
}

DressingManager::DressingManager() {
    Field("stepCount", &stepCount);
    Field("currentIndex", &currentIndex);
    Field("stepBackground", &stepBackground);
    Field("ScrollRect", &ScrollRect);
    Field("player", &player);
    Field("CaptureImage", &CaptureImage);
    Field("nextButton", &nextButton);
    Field("homeButton", &homeButton);
    Field("recordView", &recordView);
    Field("dropSparkle", &dropSparkle);
    Field("dropSparkleCount", &dropSparkleCount);
    Field("wardrobe", &wardrobe);
}

void DressingManager::Awake() {
    // The guard avoids a division by zero and then leaves currentIndex at its field value. With 7
    // finished levels and stepCount 3 the index is 1.
    if (stepCount > 0) currentIndex = GameDataManager::Instance().gameData.count % stepCount;
}

void DressingManager::Start() {
    engine::UiManager& ui = runtime().Get<engine::UiManager>();
    ui.ShowView("Custom", "Fade");
    if (!GameDataManager::Instance().gameData.isteach) {
        ui.ShowView("General", "Teach");
        if (TeachView* teach = TeachView::Instance()) {
            teach->SetCanvasEnabled(true);
            teach->SetRaycasterEnabled(false);
            teach->Trigger("Teach");
        }
    }
    engine::Audio& audio = runtime().Get<engine::Audio>();
    audio.StopAll();
    audio.Play("BG", "bgmDressup");
    runtime().Get<DressingState>().instance = this;
    // Bounded by both stepCount and the list's length, so a short list is not overrun and entries
    // past stepCount keep the state they have.
    for (int32_t i = 0; i < stepCount && i < int32_t(stepBackground.size()); ++i)
        stepBackground[size_t(i)]->gameObject().SetActive(i == currentIndex);
    ui.ShowView("General", "General");
    nextButton->onClick.AddListener(*this, [this] { OnNext(); });
}

void DressingManager::Update() {
    // Clearing first keeps one listener from being added per frame. It also wipes whatever other
    // code attached to this button, so a second home handler has to go inside OnLeave.
    homeButton->onClick.RemoveAllListeners();
    homeButton->onClick.AddListener(*this, [this] { OnLeave(); });
}

void DressingManager::OnDestroy() {
    DressingState& s = runtime().Get<DressingState>();
    // Another manager may have registered since, and its entry must survive this one's
    // destruction.
    if (s.instance.get() == this) s.instance = nullptr;
}

void DressingManager::OnNext() {
    if (recorded_) return;  // the button is the leave button from now on
    recorded_ = true;
    // A twirl still running would fight the move and the scale.
    if (auto* reaction = player->gameObject().GetComponent<OutfitReaction>()) reaction->Rest();
    // Has to follow Rest(), which during a twirl writes the saved position and scale back and
    // would undo the pose.
    player->transform().SetPosition({0, kPhotoY, 0});
    player->transform().localScale = {kPhotoScale, kPhotoScale, kPhotoScale};
    wardrobe->SetActive(false);
    LevelEnd::PresentRecord(nextButton, CaptureImage, recordView);
    nextButton->onClick.RemoveAllListeners();
    nextButton->onClick.AddListener(*this, [this] { OnLeave(); });
}

void DressingManager::OnLeave() { LevelEnd::Leave(); }

DressingSceneUIManager::DressingSceneUIManager() { Field("Homebutton", &Homebutton); }

void DressingSceneUIManager::Start() {
    Homebutton->onClick.AddListener(*this, [this] { runtime().LoadScene(kHubScene); });
}

}  // namespace game
