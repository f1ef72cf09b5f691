/*
 * Runs the photo album popup and its picture entries. Tapping an opened entry makes its story the
 * current one through StoryBubbleManager, and the album's Load button then goes to the viewer
 * scene only if such a story is set. Entries reach the album through StoriesState, where it
 * registers itself in Awake and clears itself in OnDestroy. The album also holds a block on the
 * hub's taps from Start until the first of load, back or destruction.
 */
#include "game/stories/album.h"

#include "engine/audio/audio.h"
#include "engine/ui/ui.h"
#include "game/shell/building.h"
#include "game/state/game_data_manager.h"
#include "game/stories/story_bubble.h"
#include "game/stories/story_state.h"

namespace game {

namespace {
constexpr engine::Color kWhite{1, 1, 1, 1};
constexpr engine::Color kCyan{0, 1, 1, 1};

template <class T>
engine::Json NamesOf(const std::vector<T*>& list) {
    engine::Json out = engine::Json::array();
    for (const T* c : list) out.push_back(engine::ObjectNameOf(c));
    return out;
}
}  // namespace

// ---- AlbumManager ---------------------------------------------------------------------------------------

AlbumManager* AlbumManager::instance() {
    engine::Runtime* rt = engine::Runtime::CurrentOrNull();
    return rt ? rt->Get<StoriesState>().album.get() : nullptr;
}

// The getters run when a field is read, not here, where the widget pointers are still null.
AlbumManager::AlbumManager() {
    FieldGetter("Load", [this] { return engine::ObjectNameOf(Load); });
    FieldGetter("back", [this] { return engine::ObjectNameOf(back); });
    FieldGetter("storySptiteList", [this] { return NamesOf(storySptiteList); });
    FieldGetter("backGoroundSoriteList", [this] { return NamesOf(backGoroundSoriteList); });
    FieldGetter("nullSptite", [this] { return nullSptite ? engine::Json(nullSptite->name) : engine::Json(nullptr); });
}

void AlbumManager::Awake() { StoriesState::S().album = this; }

void AlbumManager::Start() {
    Buliding::HoldBlock();
    // Records that one hold is owed, so LiftBlock releases it once even when OnLoad or OnBack is
    // followed by OnDestroy, and releases nothing if Start never ran.
    holding_ = true;
    if (Load) Load->onClick.AddListener(*this, [this] { OnLoad(); });
    if (back) back->onClick.AddListener(*this, [this] { OnBack(); });
    StoriesState::S().album = this;
}

void AlbumManager::OnDestroy() {
    LiftBlock();
    StoriesState& s = StoriesState::S();
    // Another album may have registered since; clearing only its own entry keeps that one
    // reachable.
    if (s.album.get() == this) s.album = nullptr;
}

void AlbumManager::LiftBlock() {
    if (holding_) Buliding::ReleaseBlock();
    holding_ = false;
}

void AlbumManager::ResetBackGround() {
    for (engine::UiImage* img : backGoroundSoriteList)
        if (img) img->color = kWhite;
}

void AlbumManager::ResetSptire() {
    for (engine::UiImage* img : storySptiteList)
        if (img) img->sprite = nullSptite;
}

void AlbumManager::OnLoad() {
    if (!StoryBubbleManager::CurrentStory() || leaving_) return;
    leaving_ = true;  // a second tap before the scene changes must not load it twice
    LiftBlock();
    runtime().Get<engine::Audio>().Play("Effects", "click");
    runtime().LoadScene(kStoryScene);
}

void AlbumManager::OnBack() {
    // Once OnLoad has started the scene change, back does nothing.
    if (leaving_) return;
    LiftBlock();
    runtime().Get<engine::Audio>().Play("Effects", "click");
    runtime().Get<engine::UiManager>().HideVisiblePopup();
}

// ---- PhotoButton ----------------------------------------------------------------------------------------

PhotoButton::PhotoButton() {
    Field("index", &index);
    FieldGetter("sprite", [this] { return sprite ? engine::Json(sprite->name) : engine::Json(nullptr); });
    FieldGetter("Button", [this] { return engine::ObjectNameOf(Button); });
    FieldGetter("story", [this] { return story ? engine::Json(story->name) : engine::Json(nullptr); });
    FieldGetter("StoryiImage", [this] { return engine::ObjectNameOf(StoryiImage); });
    FieldGetter("Background", [this] { return engine::ObjectNameOf(Background); });
    FieldGetter("HiddenItem", [this] { return HiddenItem ? engine::Json(HiddenItem->name) : engine::Json(nullptr); });
    FieldGetter("isAvailable", [this] { return engine::Json(available_); });
}

void PhotoButton::Start() {
    // A story assigned beforehand wins; otherwise index picks one, and an index outside the
    // catalogue leaves it null.
    if (!story) story = StoriesState::S().Catalog().At(index);
    const GameData& gd = GameDataManager::Instance().gameData;
    // Returning here leaves the cover in place and adds no tap listener.
    if (!StoryFlag(gd.isbubbleShowedList, index)) {
        if (Button) Button->SetEnabled(false);
        available_ = false;
        return;
    }
    available_ = true;
    if (HiddenItem) HiddenItem->SetActive(false);
    if (AlbumManager* album = AlbumManager::instance()) album->ResetBackGround();
    if (StoryiImage) {
        StoryiImage->sprite = sprite;
        StoryiImage->color = kWhite;
    }
    if (Button) Button->onClick.AddListener(*this, [this] { OnSelect(); });
}

void PhotoButton::OnSelect() {
    // Clear first, then highlight: in the other order the reset could turn this entry's cyan back
    // to white.
    if (AlbumManager* album = AlbumManager::instance()) album->ResetBackGround();
    if (Background) Background->color = kCyan;
    StoryBubbleManager::SetCurrentStory(story);
    runtime().Get<engine::Audio>().Play("Effects", "click");
}

}  // namespace game
