/*
 * Drives the hub's music, the story teaching and the ambient bubble. Start reads the save record
 * once to decide on the teaching; StoryBubble and Book set the two flags it tests. Update and
 * ResumeCount hand the bubble back and forth through isCount: Update stops the count and schedules
 * ResumeCount, which hides the bubble and lets the count run again.
 */
#include "game/shell/main_scene_controller.h"

#include "engine/audio/audio.h"
#include "engine/render/animator.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/ui.h"
#include "game/behaviours/teach_view.h"
#include "game/state/game_data_manager.h"

namespace game {

MainSceneController::MainSceneController() {
    Field("time", &time);
    Field("isCount", &isCount);
    Field("spriteIndex", &spriteIndex);
    Field("bubble", &bubble);
    Field("bubbleAnimator", &bubbleAnimator);
    Field("spriteList", &spriteList);
    RegisterMethod("ResumeCount", [this] { ResumeCount(); });
}

void MainSceneController::Start() {
    auto& audio = runtime().Get<engine::Audio>();
    // Must come before the two Play calls, or it would silence the music they start.
    audio.StopAll();
    audio.Play("BG", "bgm1");
    audio.Play("BG", "bgm2");

    const GameData& gd = GameDataManager::Instance().gameData;
    if (!gd.isteachStory && gd.firstStory) {
        runtime().Get<engine::UiManager>().ShowView("General", "Teach");
        if (TeachView* teach = TeachView::Instance()) {
            teach->SetCanvasEnabled(true);
            teach->Trigger("StoryTeach");
        }
    }
}

void MainSceneController::Update() {
    if (isCount) time += runtime().time.deltaTime;
    // While the bubble shows, isCount is false and time stays at 0, so this returns each frame
    // until ResumeCount. One full cycle is therefore about 7 + 4 = 11 seconds.
    if (time < kCountSeconds) return;
    time = 0;
    isCount = false;
    bubble->SetActive(true);
    bubbleAnimator->SetEnabled(true);
    Invoke("ResumeCount", kShowSeconds);

    if (spriteList.empty()) return;  // a bubble without pictures: nothing to walk through
    for (auto* sr : spriteList) sr->gameObject().SetActive(false);
    // spriteIndex is a registered field and the list may change in length, so an index outside the
    // list restarts at 0 before it is used. With three pictures the order is 0, 1, 2, 0.
    if (spriteIndex < 0 || spriteIndex >= int(spriteList.size())) spriteIndex = 0;
    spriteList[size_t(spriteIndex)]->gameObject().SetActive(true);
    ++spriteIndex;
    if (spriteIndex == int(spriteList.size())) spriteIndex = 0;
}

void MainSceneController::ResumeCount() {
    isCount = true;
    bubble->SetActive(false);
    bubbleAnimator->SetEnabled(false);
}

}  // namespace game
