/*
 * Turns a press on the hub into a story for the viewer, with StoriesState as the shared link. The
 * manager publishes itself and its story there in Awake, then its Start updates the saved flags
 * and switches bubbles on from them. A bubble settles its story in Start and polls for a press in
 * Update, where it stores the story before loading the viewer's scene.
 */
#include "game/stories/story_bubble.h"

#include "engine/audio/audio.h"
#include "engine/physics/physics.h"
#include "game/shell/building.h"
#include "game/state/game_data_manager.h"
#include "game/stories/story_state.h"

namespace game {

engine::Collider2DBase* PressedHubCollider() {
    engine::Runtime& rt = engine::Runtime::Current();
    if (!rt.input.GetMouseButtonDown(0)) return nullptr;
    engine::Vec2 world;
    if (!Buliding::PointerWorldPoint(world)) return nullptr;
    return engine::Physics2D::Raycast(world, {0, 0}).collider;
}

StoryBubbleManager* StoryBubbleManager::instance() {
    engine::Runtime* rt = engine::Runtime::CurrentOrNull();
    return rt ? rt->Get<StoriesState>().manager.get() : nullptr;
}

StoryRef StoryBubbleManager::CurrentStory() { return StoriesState::S().currentStory; }

void StoryBubbleManager::SetCurrentStory(StoryRef story) {
    StoriesState& s = StoriesState::S();
    s.currentStory = std::move(story);
    // A running manager keeps its own copy, which its "currentStory" field reports, so both must
    // change together.
    if (StoryBubbleManager* m = s.manager.get()) m->currentStory = s.currentStory;
}

StoryBubbleManager::StoryBubbleManager() {
    FieldGetter("currentStory", [this] { return currentStory ? engine::Json(currentStory->name) : engine::Json(nullptr); });
    Field("BubbleList", &BubbleList);
}

void StoryBubbleManager::Awake() {
    // Published already at Awake: a bubble's tap may come before this manager's Start in a frame.
    StoriesState& s = StoriesState::S();
    s.manager = this;
    // Overwrites what the last viewing left, even with null.
    s.currentStory = currentStory;
}

void StoryBubbleManager::Start() {
    StoriesState::S().manager = this;
    auto& mgr = GameDataManager::Instance();
    GameData& gd = mgr.gameData;
    // With count 12, 12 / 5 = 2, so bubbles 1 and 2 become due; bubble 0 is never made due here.
    for (int i = 1; i < kBubbles; ++i)
        if (i <= gd.count / 5 && SetStoryFlag(gd.shouldBubbleShowList, i)) mgr.SaveGameData();
    for (int i = 0; i < kBubbles && i < int(BubbleList.size()); ++i) {
        engine::GameObject* b = BubbleList[size_t(i)];
        // Needs the flags set by the loop above, so a bubble that has just become due appears in
        // this same start.
        if (!StoryFlag(gd.isbubbleShowedList, i) && StoryFlag(gd.shouldBubbleShowList, i)) b->SetActive(true);
    }
}

StoryBubble::StoryBubble() {
    Field("index", &index);
    FieldGetter("Story", [this] { return Story ? engine::Json(Story->name) : engine::Json(nullptr); });
    Field("p2d", &p2d);
}

void StoryBubble::Start() {
    if (!Story) Story = StoriesState::S().Catalog().At(index);
}

void StoryBubble::Update() {
    engine::Collider2DBase* hit = PressedHubCollider();
    if (hit != p2d || Buliding::HubTapsBlocked() || !Story) return;
    auto& mgr = GameDataManager::Instance();
    GameData& gd = mgr.gameData;
    gd.firstStory = true;
    // Must come before LoadScene: the viewer's Start reads this story and returns to the hub if it
    // is null.
    StoryBubbleManager::SetCurrentStory(Story);
    SetStoryFlag(gd.isbubbleShowedList, index);
    mgr.SaveGameData();
    runtime().Get<engine::Audio>().Play("Effects", "pop");
    runtime().LoadScene(StoryBubbleManager::kStoryScene);
}

}  // namespace game
