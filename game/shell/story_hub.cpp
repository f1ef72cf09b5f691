/*
 * Runs the hub's story bubbles and its book. At hub start StoryBubbleManager unlocks bubbles from
 * the record's count and activates those not yet opened. A tap on a StoryBubble makes its story
 * the current one, marks the bubble as opened, saves and loads the story scene. When the hub
 * starts again, the firstStory flag set by that tap brings up the teaching, which a tap on the
 * Book ends for good. Taps are ignored while the hub's input is blocked.
 */
#include "game/shell/story_hub.h"

#include "engine/audio/audio.h"
#include "engine/core/log.h"
#include "engine/physics/physics.h"
#include "engine/ui/ui.h"
#include "game/behaviours/teach_view.h"
#include "game/shell/building.h"
#include "game/shell/shell_state.h"
#include "game/state/game_data_manager.h"

namespace game {

namespace {
// Kept as a runtime service, so a fresh runtime begins with no manager registered.
struct ManagerSlot : engine::Service {
    explicit ManagerSlot(engine::Runtime&) {}
    engine::Ref<StoryBubbleManager> manager;
};

// The collider under this frame's press, on the default ray-cast layers; null without a press.
engine::Collider2DBase* PressedCollider() {
    engine::Runtime& rt = engine::Runtime::Current();
    if (!rt.input.GetMouseButtonDown(0)) return nullptr;
    engine::Vec2 world;
    if (!Buliding::PointerWorldPoint(world)) return nullptr;
    // The zero direction makes the cast ask about the pressed point alone.
    return engine::Physics2D::Raycast(world, {0, 0}).collider;
}

// An index outside the list reads as false, so a record with shorter lists needs no special case
// in the callers.
bool ListAt(const RecordList<bool>& list, int i) { return i >= 0 && i < int(list.size()) && list[size_t(i)]; }
}  // namespace

StoryBubbleManager* StoryBubbleManager::instance() {
    engine::Runtime* rt = engine::Runtime::CurrentOrNull();
    return rt ? rt->Get<ManagerSlot>().manager.get() : nullptr;
}

std::shared_ptr<const Story> StoryBubbleManager::CurrentStory() { return ShellState::S().currentStory; }

void StoryBubbleManager::SetCurrentStory(std::shared_ptr<const Story> story) {
    ShellState::S().currentStory = std::move(story);
    // The manager's copy is read back from ShellState because `story` has just been moved from.
    // Without a live manager only the shared value changes.
    if (StoryBubbleManager* m = instance()) m->currentStory = ShellState::S().currentStory;
}

StoryBubbleManager::StoryBubbleManager() {
    FieldGetter("currentStory", [this] { return currentStory ? engine::Json(currentStory->name) : engine::Json(nullptr); });
    FieldGetter("BubbleList", [this] {
        engine::Json list = engine::Json::array();
        for (auto* b : BubbleList) list.push_back(b ? engine::Json(b->name) : engine::Json(nullptr));
        return list;
    });
}

void StoryBubbleManager::Awake() {
    // A new hub begins with no current story unless its scene gives one.
    runtime().Get<ManagerSlot>().manager = this;
    ShellState::S().currentStory = currentStory;
}

void StoryBubbleManager::Start() {
    runtime().Get<ManagerSlot>().manager = this;
    auto& mgr = GameDataManager::Instance();
    GameData& gd = mgr.gameData;
    for (int i = 1; i <= 4; ++i) {
        // Every five counts unlock one more bubble: with count 12, 12 / 5 is 2, so bubbles 1 and 2
        // are unlocked and 3 and 4 skipped. Bubble 0 is not unlocked by this loop; it depends on
        // what the record already holds.
        if (i > gd.count / 5 || i >= int(gd.shouldBubbleShowList.size())) continue;
        // Saving only on a change keeps later hub starts from writing the record again.
        if (!gd.shouldBubbleShowList[size_t(i)]) {
            gd.shouldBubbleShowList[size_t(i)] = true;
            mgr.SaveGameData();
        }
    }
    for (int i = 0; i < 5 && i < int(BubbleList.size()); ++i) {
        engine::GameObject* b = BubbleList[size_t(i)];
        // Bubbles are only switched on here, so one that should stay hidden has to be inactive in
        // the scene already.
        if (b && !ListAt(gd.isbubbleShowedList, i) && ListAt(gd.shouldBubbleShowList, i)) b->SetActive(true);
    }
}

StoryBubble::StoryBubble() {
    Field("index", &index);
    FieldGetter("Story", [this] { return Story ? engine::Json(Story->name) : engine::Json(nullptr); });
}

void StoryBubble::Update() {
    engine::Collider2DBase* hit = PressedCollider();
    // A bubble without a collider never reacts; the p2d test also keeps a press on empty ground
    // from matching.
    if (!hit || !p2d || hit != p2d || Buliding::HubTapsBlocked()) return;
    auto& mgr = GameDataManager::Instance();
    GameData& gd = mgr.gameData;
    gd.firstStory = true;
    // The story and the record are both settled before LoadScene, since the next scene depends on
    // the first and the hub on the second when it returns.
    StoryBubbleManager::SetCurrentStory(Story);
    // An index outside the list still opens the story, but the bubble is not marked as opened.
    if (index >= 0 && index < int(gd.isbubbleShowedList.size())) gd.isbubbleShowedList[size_t(index)] = true;
    mgr.SaveGameData();
    runtime().Get<engine::Audio>().Play("Effects", "pop");
    runtime().LoadScene(StoryBubbleManager::kStoryScene);
}

Book::Book() {}

void Book::Update() {
    // The cheap tests come first, so the ray cast runs only on the frame of an unblocked press.
    if (!runtime().input.GetMouseButtonDown(0) || Buliding::HubTapsBlocked()) return;
    engine::Collider2DBase* hit = PressedCollider();
    if (!hit || !p2d || hit != p2d) return;
    auto& mgr = GameDataManager::Instance();
    // Runs at the first tap only. The saved flag makes MainSceneController::Start skip the
    // teaching from then on, and the canvas is switched off for the hub now running.
    if (!mgr.gameData.isteachStory) {
        mgr.gameData.isteachStory = true;
        mgr.SaveGameData();
        if (TeachView* teach = TeachView::Instance()) teach->SetCanvasEnabled(false);
    }
    runtime().Get<engine::Audio>().Play("Effects", "click");
    auto& ui = runtime().Get<engine::UiManager>();
    if (ui.HasPopup("Photo album")) ui.ShowPopup("Photo album");
    else engine::Log::Info("shell", "the book was opened; this build has no album yet");
}

}  // namespace game
