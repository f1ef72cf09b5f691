// The level end's screens, shared by the bath, make-up, manicure and dressing scenes: the record view
// "General"/"Record" (a dimmed backdrop, a title ribbon and the photo frame whose CaptureImage shows the
// snapshot) and the popup "End" (the finished level's reward offer, with its video button RvButton and
// a close button). Their art is in content/art/kit and content/art/common: a level scene prepares both.
//
// Canvas order: the record view sits over the scene's own UI (5) and under the top bar (10), so the coin
// still flies to a visible counter; the popup "End" is not modal and leaves the lower right corner free,
// where the level's next button (moved into the record view at (-125, 125)) becomes the finish button.
#pragma once

namespace engine {
class GameObject;
class UiImage;
}  // namespace engine

namespace content::level_end {

constexpr int kRecordOrder = 8;

struct RecordView {
    engine::GameObject* recordView = nullptr;   // the view's root, named "Record"
    engine::UiImage* CaptureImage = nullptr;
};

// Builds the record view, hidden, in the scene being built.
RecordView BuildRecordView();

// Registers the popup "End" (with its EndPopup behaviour) in the scene being built.
void RegisterEndPopup();

}  // namespace content::level_end
