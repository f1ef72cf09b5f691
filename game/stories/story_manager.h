// StoryManager: the story viewer (scene 6). It shows the current story of the hub's bubble manager one
// picture after another and returns to the hub when the story is over.
//
//   Start: the story is StoryBubbleManager::CurrentStory(); picture 0 goes into currentView, which is
//     shown at once. With no story (a restart or a direct load of the scene; the hub's own ways in always
//     set one) there is nothing to show: the viewer warns and loads the hub at once instead of showing an
//     empty screen that never ends. The music "BG"/"bgmStory" starts.
//   Every frame: the scaler's reference resolution follows the screen; both views get the size of the
//     pictures' rule (at least as wide as the screen relative to its height: the aspect kept, the height
//     filled and the sides overflowing; narrower: the screen's size exactly); stopTime grows by the frame's
//     time; once the last picture shows, paging stops and ReturntoMainScece (the hub, at once) runs one
//     second later; otherwise a page turns on the first frame when stopTime > needTime, and stopTime
//     starts again from 0 (the excess dropped).
//   UpdateSprite (turning the page): the next picture into nextView, currentView hidden and nextView shown
//     with their animations, then the two swap through tempView. The page-turn sound plays.
// The pictures are made by StoryPictures, one page ahead, on a worker thread; the first one shows at once
// as a half-size preview and turns sharp when its full-size picture is made. A coming picture is uploaded
// to the drawing device a part per frame, so no frame of the paging carries a whole picture's upload.
#pragma once

#include <memory>

#include "engine/core/behaviour.h"
#include "engine/render/sprite.h"
#include "game/stories/story.h"

namespace engine {
class CanvasScaler;
}

namespace game {

class StoryPage;
class StoryPictures;

class StoryManager : public engine::Behaviour {
public:
    static constexpr int kHubScene = 0;

    engine::CanvasScaler* Scaler = nullptr;
    StoryPage* currentView = nullptr;
    StoryPage* nextView = nullptr;
    StoryPage* tempView = nullptr;
    StoryRef story;
    int index = 0;
    bool isUpdate = true;
    float stopTime = 0;
    float needTime = 1;
    float width = 1920;
    float height = 1080;
    // Pixels of a coming picture uploaded to the drawing device per frame (well under a millisecond in
    // software): a whole full-screen picture at once would make one frame several times longer than the
    // others. A page whose time comes before it is all there gets the rest in its first frame.
    int uploadPerFrame = 400000;

    StoryManager();
    ~StoryManager() override;
    const char* TypeName() const override { return "StoryManager"; }
    void Start() override;
    void Update() override;

    void UpdateSprite();
    void ReturntoMainScece();

    StoryPictures* pictures() const { return pictures_.get(); }

private:
    void SizeViews();
    // Both views' size by the pictures' rule, in whole screen pixels.
    engine::Vec2 ViewSize() const;
    // Swaps the first picture's preview for the sharp one, and uploads the next picture a part per frame.
    void KeepPicturesReady();
    std::shared_ptr<StoryPictures> pictures_;
    engine::SpriteRef previewLeaving_;  // the preview just handed over, let go in the next frame
    bool returning_ = false;
};

}  // namespace game
