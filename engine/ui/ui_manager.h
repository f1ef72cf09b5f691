// UiManager: the UI service. Views by category and name, popups by name, the pointer's UI events, the
// animations of views and popups, scroll physics, and the answers automation needs.
//
// Registry. Views and popups are made by the scene builders, never by this framework:
//   - RegisterView(root, category, name): the root object (under a canvas) becomes the view; it is
//     hidden (inactive) unless registered as shown. "General" is the category of the name-only calls.
//   - RegisterPopup(name, builder, parent): a template. Each ShowPopup creates a fresh root object named
//     after the popup under `parent` (null: the popup canvas this service makes in the active scene,
//     sorting order 100), adds the Popup (and, for modal popups, a full-screen backdrop image that takes
//     the touches meant for what lies below) and lets the builder fill it in, inside a build scope, so
//     that the builder's behaviours awake together and start in the next Update.
// A registration belongs to the scene of its root or parent: when that scene ends, its views, popup
// templates and open popups go with it. Objects that survive scene loads (a top bar kept in a persistent
// canvas) keep their registrations. When a name is registered twice, the latest live one is used.
//
// Popups stack: ShowPopup returns the new popup, on top; HideVisiblePopup closes the top one. A popup
// leaves the stack when its hide starts, and its object is destroyed when the hide animation ends.
//
// Frame step (the service's AfterInput hook, right after the input sample, before fixed steps and
// Update): place root canvases and apply progress bars; advance view/popup animations (their events
// fire here); dispatch the pointer (pointer-down, clicks, scroll drags); move scroll lists by their
// inertia. So a click runs before any Update of that frame, sees the listeners that Update left in the
// previous frame (scene code that removes all listeners and adds one every Update keeps getting its
// clicks), and a popup it opens has its behaviours started within the same frame. The UI never consumes
// the pointer: the game's own polling (Input, physics ray casts) sees every press and release.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/runtime.h"
#include "engine/ui/panel.h"

namespace engine {

class Graphic;
class ProgressBar;
class ScrollList;
class Selectable;

struct PopupOptions {
    bool modal = true;                   // a backdrop image on the root catches every touch below
    Color backdrop{0, 0, 0, 0.55f};
    float showDuration = 0.2f;
    float hideDuration = 0.15f;
    float hiddenScale = 0.85f;
};

using PopupBuilder = std::function<void(GameObject& root, Popup& popup)>;

struct UiHit {
    GameObject* object = nullptr;  // the graphic's object
    Graphic* graphic = nullptr;
    explicit operator bool() const { return object != nullptr; }
};

class UiManager : public Service {
public:
    static constexpr const char* kDefaultCategory = "General";

    explicit UiManager(Runtime& runtime);
    ~UiManager() override;

    // ---- views
    View& RegisterView(GameObject& root, const std::string& category, const std::string& name, bool shown = false);
    View* FindView(const std::string& category, const std::string& name) const;
    // Unknown names log a warning and return null.
    View* ShowView(const std::string& category, const std::string& name);
    View* ShowView(const std::string& name) { return ShowView(kDefaultCategory, name); }
    void HideView(const std::string& category, const std::string& name);
    void HideView(const std::string& name) { HideView(kDefaultCategory, name); }
    bool IsViewShown(const std::string& category, const std::string& name) const;
    // Shown (or showing) views as [category, name], in the order they were shown.
    std::vector<std::pair<std::string, std::string>> ShownViews() const;

    // ---- popups
    void RegisterPopup(const std::string& name, PopupBuilder builder, Transform* parent = nullptr,
                       PopupOptions options = {});
    bool HasPopup(const std::string& name) const;
    // The new popup on top of the stack; null (with a warning) for an unknown name.
    Popup* ShowPopup(const std::string& name);
    // Closes the popup on top; nothing when none is open.
    void HideVisiblePopup();
    void HidePopup(Popup& popup);
    Popup* visiblePopup() const;
    // Open popups, bottom to top (hiding ones are no longer open).
    std::vector<Popup*> openPopups() const;
    std::vector<std::string> OpenPopupNames() const;
    // The canvas popups without a parent are built under (made on first use in the active scene).
    Canvas& popupCanvas();

    // ---- pointer
    // The front-most UI graphic under a screen point that takes touches (raycastTarget, on a canvas
    // with an enabled GraphicRaycaster, not clipped away, not in a hiding panel or non-blocking group).
    UiHit Raycast(Vec2 screen) const;
    GameObject* ObjectAt(Vec2 screen) const { return Raycast(screen).object; }
    // True while the pointer is held on a UI element that took the press (scene code may use it to
    // ignore world taps under the UI; the UI itself never blocks them).
    bool pointerOverUi() const { return pressOnUi_; }
    // Called around every click a selectable receives (before and after its own handlers), so the game
    // can answer a click whose handlers made no sound. One listener each; empty by default.
    std::function<void(Selectable&)> onClickBegin, onClickEnd;

    // ---- frame hooks
    void AfterInput() override;
    // Canvas drawing calls it: places canvases and applies progress bars set since the frame step.
    void PrepareForDraw();
    void OnSceneEnding(Scene& scene) override;

    // ---- registration of live components (their OnEnable/OnDisable call these)
    void AddCanvas(Canvas& c);
    void RemoveCanvas(Canvas& c);
    void AddScrollList(ScrollList& s);
    void RemoveScrollList(ScrollList& s);
    void AddProgressBar(ProgressBar& p);
    void RemoveProgressBar(ProgressBar& p);
    void AddAnimating(UiPanel& p);
    uint64_t NextShowSeq() { return ++showSeq_; }
    void OnPopupHiding(Popup& p);

    // Root canvases in front-to-back order (overlays first), the order hit tests use.
    std::vector<Canvas*> CanvasesFrontToBack() const;

private:
    struct ViewEntry {
        Ref<View> view;
        Scene* scene;
    };
    struct PopupTemplate {
        std::string name;
        PopupBuilder builder;
        ObjectId parent;  // null: the popup canvas
        Scene* scene;
        PopupOptions options;
    };
    void PlaceCanvases();
    void StepAnimations(float dt);
    void DispatchPointer();
    void PrunePopups();

    Runtime& runtime_;
    std::vector<ViewEntry> views_;
    std::vector<PopupTemplate> templates_;
    std::vector<Ref<Popup>> stack_;
    std::vector<Ref<UiPanel>> animating_;
    std::vector<Canvas*> canvases_;
    std::vector<ScrollList*> scrollLists_;
    std::vector<ProgressBar*> progressBars_;
    Ref<Canvas> popupCanvas_;
    uint64_t showSeq_ = 0;
    uint64_t preparedFrame_ = ~uint64_t(0);

    // The press in progress.
    Ref<Selectable> pressTarget_;
    Ref<ScrollList> pressScroll_;
    Vec2 pressPos_{}, lastPos_{};
    bool pressEligible_ = false;
    bool pressOnUi_ = false;
    bool dragging_ = false;
};

}  // namespace engine
