#include "game/stories/story_manager.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio.h"
#include "engine/core/log.h"
#include "engine/render/art.h"
#include "engine/render/renderer.h"
#include "engine/ui/ui.h"
#include "game/stories/story_bubble.h"
#include "game/stories/story_page.h"
#include "game/stories/story_pictures.h"

namespace game {

namespace {
// The first picture is shown at once as a half-size preview, then swapped for the sharp one.
constexpr float kPreviewScale = 0.5f;

}  // namespace

StoryManager::StoryManager() {
    Field("Scaler", &Scaler);
    Field("currentView", &currentView);
    Field("nextView", &nextView);
    FieldGetter("tempView", [this] { return engine::ObjectNameOf(tempView); });
    FieldGetter("story", [this] { return story ? engine::Json(story->name) : engine::Json(nullptr); });
    Field("index", &index);
    Field("isUpdate", &isUpdate);
    Field("stopTime", &stopTime);
    Field("needTime", &needTime);
    Field("width", &width);
    Field("height", &height);
    RegisterMethod("ReturntoMainScece", [this] { ReturntoMainScece(); });
}

StoryManager::~StoryManager() = default;

void StoryManager::Start() {
    story = StoryBubbleManager::CurrentStory();
    if (!story || story->SpriteList.empty()) {
        engine::Log::Warning("stories", !story ? "the story viewer was opened with no current story: back to the hub"
                                               : "the story viewer has nothing to show: back to the hub");
        isUpdate = false;
        ReturntoMainScece();
        return;
    }
    auto& audio = runtime().Get<engine::Audio>();
    audio.StopAll();
    audio.Play("BG", "bgmStory").SetLoop(true);

    // The pictures are drawn as large as their view: rasterize them at that size (authored at width x height;
    // a picture stretched to a screen wider than its aspect keeps its height's pixels).
    const engine::Vec2 view = ViewSize();
    const bool overflows = height > 0 && width / height * view.y >= view.x - 1;
    const float density = width > 0 && height > 0 ? (overflows ? view.x / width : view.y / height) : 1.f;
    pictures_ = std::make_shared<StoryPictures>(runtime().Get<engine::ArtCache>(), story->SpriteList, density, 1,
                                                kPreviewScale);
    // Device copies for the sharp first page and the next one, made in this first frame (a long one anyway):
    // later pages take over those of the pages turned past, so no paging frame makes a fresh one.
    int pageW = 0, pageH = 0;
    if (runtime().Get<engine::ArtCache>().PixelSizeOf(story->SpriteList[0], density, pageW, pageH))
        runtime().Get<engine::Renderer>().ReserveTextures(pageW, pageH, std::min(2, int(story->SpriteList.size())));
    // Pages turned past are freed off the main thread (while the pictures last: a view may outlive them).
    engine::Renderer& renderer = runtime().Get<engine::Renderer>();
    for (StoryPage* v : {currentView, nextView})
        v->letGo = [pictures = std::weak_ptr<StoryPictures>(pictures_), &renderer](engine::SpriteRef s) {
            if (auto p = pictures.lock()) p->Dispose(std::move(s), renderer);
        };
    SizeViews();
    nextView->gameObject().SetActive(false);
    currentView->SetPicture(pictures_->Get(0));
    currentView->Show(false);
}

engine::Vec2 StoryManager::ViewSize() const {
    const auto& screen = runtime().screen;
    const float sw = float(screen.width), sh = float(screen.height);
    const float wide = height > 0 ? width / height * sh : sw;
    if (wide < sw) return {sw, sh};
    // Whole pixels, and an even number of them about the screen's centre: the picture then lands on whole
    // pixels at both edges and is drawn as a 1:1 copy (a third of a pixel too wide made every frame a
    // scaled copy, several times slower in software).
    const float even = 2.f * std::round(wide / 2.f);
    return {std::max(even, sw), sh};
}

void StoryManager::SizeViews() {
    const auto& screen = runtime().screen;
    Scaler->referenceResolution = {float(screen.width), float(screen.height)};
    const engine::Vec2 size = ViewSize();
    for (StoryPage* v : {currentView, nextView}) engine::RectOf(v->gameObject())->SetSize(size);
}

void StoryManager::KeepPicturesReady() {
    pictures_->MakeNextHere();
    auto& renderer = runtime().Get<engine::Renderer>();
    engine::UiImage* shown = currentView->image();
    engine::SpriteRef sharp = pictures_->Sharp(size_t(index));
    // The preview goes as a page turned past does, its pixels freed on the pictures' worker, and only in
    // the frame after the hand-over: its device copy and kept enlargement, freed here, cost a millisecond.
    if (previewLeaving_) {
        pictures_->Dispose(std::move(previewLeaving_), renderer);
        previewLeaving_ = nullptr;
        return;
    }
    if (sharp && shown && shown->sprite != sharp) {
        if (sharp->texture && !renderer.Preload(*sharp->texture, uploadPerFrame)) return;
        previewLeaving_ = std::move(shown->sprite);
        currentView->SetPicture(sharp);
        return;
    }
    if (engine::SpriteRef next = pictures_->Sharp(size_t(index) + 1))
        if (next->texture) renderer.Preload(*next->texture, uploadPerFrame);
}

void StoryManager::Update() {
    if (!pictures_) return;
    SizeViews();
    KeepPicturesReady();
    stopTime += runtime().time.deltaTime;
    if (int(story->SpriteList.size()) == index + 1) {
        if (isUpdate) {
            isUpdate = false;
            Invoke("ReturntoMainScece", 1.f);
        }
        return;
    }
    if (isUpdate && stopTime > needTime) {
        UpdateSprite();
        stopTime = 0;
    }
}

void StoryManager::UpdateSprite() {
    if (!pictures_ || index + 1 >= int(pictures_->size())) return;
    ++index;
    nextView->SetPicture(pictures_->Get(size_t(index)));
    pictures_->Showing(size_t(index));
    // The page turned away stays in its view until covered (the view lets it go then).
    pictures_->Release(size_t(index - 1));
    currentView->Hide(true, nextView);
    nextView->Show(true);
    runtime().Get<engine::Audio>().Play("Effects", "page-turn");
    tempView = currentView;
    currentView = nextView;
    nextView = tempView;
}

void StoryManager::ReturntoMainScece() {
    if (returning_) return;
    returning_ = true;
    runtime().LoadScene(kHubScene);
}

}  // namespace game
