// The UI service: registry of views and popups, the popup stack, the frame step and pointer dispatch
// (see ui_manager.h). Hit testing lives in raycast.cpp.
#include "engine/ui/ui_manager.h"

#include <algorithm>
#include <cassert>

#include "engine/core/log.h"
#include "engine/ui/graphic.h"
#include "engine/ui/progress_bar.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_list.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_build.h"

namespace engine {

// Holds the registered views, the popup templates, the stack of open popups and the live
// components, and does their work for a frame. AfterInput places canvases first, then steps
// animations and dispatches the pointer, so hit tests meet the current layout. ShowPopup builds
// from a template and pushes the result on stack_, where the last visible entry is the front
// popup. Views and popups are held by references that can turn null, so readers test them before
// use. OnSceneEnding removes what belongs to a scene.
UiManager::UiManager(Runtime& runtime) : runtime_(runtime) {}
UiManager::~UiManager() = default;

// ---- views -------------------------------------------------------------------------------------------

View& UiManager::RegisterView(GameObject& root, const std::string& category, const std::string& name, bool shown) {
    // A root that already has a View keeps it, so registering it again renames the view.
    View* view = root.GetComponent<View>();
    if (!view) view = &root.AddComponent<View>();
    view->category = category;
    view->name = name;
    root.name = name;  // automation finds a view by its name
    if (!RectOf(root)) Log::Warning("ui", "view " + category + "/" + name + ": its root has no RectTransform");
    // Drops dead entries and this view's earlier one. Each view is thus listed once, at the end,
    // where FindView looks first.
    std::erase_if(views_, [&](const ViewEntry& e) { return !e.view || e.view.get() == view; });
    views_.push_back({view, root.scene()});
    if (shown) {
        // ShownViews sorts by this number, so a view shown from the start needs one too.
        view->shownSeq_ = NextShowSeq();
        // Shown from the start: no animation and no events, the scene was built that way.
        view->SetShownImmediately();
    } else {
        root.SetActive(false);
    }
    return *view;
}

View* UiManager::FindView(const std::string& category, const std::string& name) const {
    // Newest first: if two live views share a category and name, the one registered last is found.
    for (auto it = views_.rbegin(); it != views_.rend(); ++it) {
        View* v = it->view.get();
        if (v && !v->gameObject().isDestroyed() && v->category == category && v->name == name) return v;
    }
    return nullptr;
}

View* UiManager::ShowView(const std::string& category, const std::string& name) {
    View* v = FindView(category, name);
    if (!v) {
        Log::Warning("ui", "ShowView: no view " + category + "/" + name + " is registered");
        return nullptr;
    }
    v->Show();
    return v;
}

void UiManager::HideView(const std::string& category, const std::string& name) {
    View* v = FindView(category, name);
    if (!v) {
        Log::Warning("ui", "HideView: no view " + category + "/" + name + " is registered");
        return;
    }
    v->Hide();
}

bool UiManager::IsViewShown(const std::string& category, const std::string& name) const {
    const View* v = FindView(category, name);
    return v && v->isVisible();
}

std::vector<std::pair<std::string, std::string>> UiManager::ShownViews() const {
    std::vector<const View*> shown;
    for (const ViewEntry& e : views_)
        if (const View* v = e.view.get(); v && !v->gameObject().isDestroyed() && v->isVisible()) shown.push_back(v);
    // Gives the order in which views were shown, which can differ from the order of registration.
    std::stable_sort(shown.begin(), shown.end(),
                     [](const View* a, const View* b) { return a->shownSeq() < b->shownSeq(); });
    std::vector<std::pair<std::string, std::string>> out;
    for (const View* v : shown) out.emplace_back(v->category, v->name);
    return out;
}

// ---- popups ------------------------------------------------------------------------------------------

void UiManager::RegisterPopup(const std::string& name, PopupBuilder builder, Transform* parent,
                              PopupOptions options) {
    assert(builder && "RegisterPopup: a popup needs a builder");
    // Without a parent the template belongs to the scene active now, and goes when that scene
    // ends.
    Scene* scene = parent ? parent->gameObject().scene() : &runtime_.activeScene();
    // A scene that registers a name again replaces its own template (no pile-up over a long session).
    std::erase_if(templates_, [&](const PopupTemplate& t) { return t.name == name && t.scene == scene; });
    // The parent is kept as an id, not a pointer, so ShowPopup can find out whether it still
    // lives.
    templates_.push_back({name, std::move(builder), parent ? parent->gameObject().id() : ObjectId{}, scene, options});
}

bool UiManager::HasPopup(const std::string& name) const {
    return std::any_of(templates_.begin(), templates_.end(), [&](const PopupTemplate& t) { return t.name == name; });
}

Canvas& UiManager::popupCanvas() {
    // Made on first use, and made again if the former canvas was destroyed.
    if (Canvas* c = popupCanvas_.get(); c && !c->gameObject().isDestroyed()) return *c;
    GameObject& go = CreateCanvas(runtime_, "PopupCanvas", 100);
    popupCanvas_.Reset(go.GetComponent<Canvas>());
    return *popupCanvas_;
}

Popup* UiManager::ShowPopup(const std::string& name) {
    const PopupTemplate* tpl = nullptr;
    // Newest first, passing over templates whose parent died, so an older one of the same name can
    // still serve.
    for (auto it = templates_.rbegin(); it != templates_.rend(); ++it)
        if (it->name == name && (it->parent.IsNull() || runtime_.Alive(it->parent))) {
            tpl = &*it;
            break;
        }
    if (!tpl) {
        Log::Warning("ui", "ShowPopup: no popup '" + name + "' is registered");
        return nullptr;
    }
    // Copy what we need: the builder may register popups and move the vector.
    const PopupBuilder builder = tpl->builder;
    const PopupOptions opts = tpl->options;
    // Last use of `tpl`; from here on the templates may change without harm to this call.
    GameObject* parentObj = tpl->parent.IsNull() ? nullptr : runtime_.Resolve(tpl->parent);
    Transform* parent = parentObj ? &parentObj->transform : &popupCanvas().transform();

    // Held open until the builder returns, so the popup awakes with its settings and its whole
    // tree in place.
    runtime_.BeginBuild();
    GameObject& root = CreateUiObject(runtime_, name, parent);
    RectOf(root)->Stretch();
    Popup& popup = root.AddComponent<Popup>();
    popup.name = name;
    popup.showDuration = opts.showDuration;
    popup.hideDuration = opts.hideDuration;
    popup.hiddenScale = opts.hiddenScale;
    if (opts.modal) {
        UiImage& backdrop = root.AddComponent<UiImage>();
        backdrop.color = opts.backdrop;
    }
    // Puts the popup after its siblings under the same parent. The builder runs later and can
    // still change that.
    root.transform.SetAsLastSibling();
    builder(root, popup);
    runtime_.EndBuild();

    // On the stack before Show, so that if it gets hidden during Show, OnPopupHiding has an entry
    // to remove.
    stack_.push_back(&popup);
    popup.Show();
    return &popup;
}

// Catches popups that left without OnPopupHiding, such as one whose object was destroyed.
void UiManager::PrunePopups() {
    std::erase_if(stack_, [](const Ref<Popup>& p) { return !p || p->gameObject().isDestroyed() || !p->isVisible(); });
}

void UiManager::OnPopupHiding(Popup& p) {
    // After this a popup still playing its hide animation no longer counts as the front one, and
    // the next HideVisiblePopup reaches the one below.
    std::erase_if(stack_, [&](const Ref<Popup>& r) { return r.get() == &p; });
}

void UiManager::HideVisiblePopup() {
    if (Popup* top = visiblePopup()) top->Hide();
}

void UiManager::HidePopup(Popup& popup) { popup.Hide(); }

Popup* UiManager::visiblePopup() const {
    for (auto it = stack_.rbegin(); it != stack_.rend(); ++it)
        if (Popup* p = it->get(); p && !p->gameObject().isDestroyed() && p->isVisible()) return p;
    return nullptr;
}

std::vector<Popup*> UiManager::openPopups() const {
    std::vector<Popup*> out;
    // Oldest first, so the last element is the popup that visiblePopup returns.
    for (const Ref<Popup>& r : stack_)
        if (Popup* p = r.get(); p && !p->gameObject().isDestroyed() && p->isVisible()) out.push_back(p);
    return out;
}

std::vector<std::string> UiManager::OpenPopupNames() const {
    std::vector<std::string> out;
    for (Popup* p : openPopups()) out.push_back(p->name);
    return out;
}

// ---- registration of live components -----------------------------------------------------------------

void UiManager::AddCanvas(Canvas& c) {
    // Adding twice must leave one entry, or PlaceCanvases would drive the canvas twice per pass.
    if (std::find(canvases_.begin(), canvases_.end(), &c) == canvases_.end()) canvases_.push_back(&c);
}
void UiManager::RemoveCanvas(Canvas& c) { std::erase(canvases_, &c); }
void UiManager::AddScrollList(ScrollList& s) {
    if (std::find(scrollLists_.begin(), scrollLists_.end(), &s) == scrollLists_.end()) scrollLists_.push_back(&s);
}
void UiManager::RemoveScrollList(ScrollList& s) { std::erase(scrollLists_, &s); }
void UiManager::AddProgressBar(ProgressBar& p) {
    if (std::find(progressBars_.begin(), progressBars_.end(), &p) == progressBars_.end()) progressBars_.push_back(&p);
}
void UiManager::RemoveProgressBar(ProgressBar& p) { std::erase(progressBars_, &p); }
void UiManager::AddAnimating(UiPanel& p) {
    // A panel hidden while its show animation still runs is already listed; a second entry would
    // step it twice per frame.
    for (const Ref<UiPanel>& r : animating_)
        if (r.get() == &p) return;
    animating_.push_back(&p);
}

// ---- scene end ---------------------------------------------------------------------------------------

void UiManager::OnSceneEnding(Scene& scene) {
    std::erase_if(views_, [&](const ViewEntry& e) { return !e.view || e.scene == &scene; });
    std::erase_if(templates_, [&](const PopupTemplate& t) { return t.scene == &scene; });
    std::erase_if(stack_, [&](const Ref<Popup>& p) { return !p || p->gameObject().scene() == &scene; });
    std::erase_if(animating_, [&](const Ref<UiPanel>& p) { return !p || p->gameObject().scene() == &scene; });
    // A press held on an element of the ending scene loses its target, so the release clicks
    // nothing.
    if (pressTarget_ && pressTarget_->gameObject().scene() == &scene) pressTarget_.Reset(nullptr);
    if (pressScroll_ && pressScroll_->gameObject().scene() == &scene) pressScroll_.Reset(nullptr);
}

// ---- frame step --------------------------------------------------------------------------------------

void UiManager::AfterInput() {
    const float dt = runtime_.time.deltaTime;
    PlaceCanvases();
    StepAnimations(dt);
    DispatchPointer();
    // Comes after the dispatch, so a list released in this frame starts to glide at once.
    for (size_t i = 0; i < scrollLists_.size(); ++i) scrollLists_[i]->Tick(dt);
}

void UiManager::PrepareForDraw() {
    // Places the canvases once more before drawing, but only on the first call for a given frame
    // number.
    if (preparedFrame_ == runtime_.time.frameCount) return;
    preparedFrame_ = runtime_.time.frameCount;
    PlaceCanvases();
}

void UiManager::PlaceCanvases() {
    for (Canvas* c : canvases_) c->Drive();
    for (ProgressBar* p : progressBars_) p->Apply();
}

void UiManager::StepAnimations(float dt) {
    if (animating_.empty()) return;
    // Copy: an animation's events may show or hide other panels.
    std::vector<Ref<UiPanel>> now = animating_;
    // Each panel is tested when its turn comes, as events of an earlier one may have stopped or
    // destroyed it.
    for (Ref<UiPanel>& r : now)
        if (UiPanel* p = r.get(); p && p->animating()) p->Step(dt);
    // Panels that started during the loop are in animating_ but not in the copy; they stay here
    // and take their first step next time.
    std::erase_if(animating_, [](const Ref<UiPanel>& r) { return !r || !r->animating(); });
    PrunePopups();
}

namespace {
// Returns the nearest selectable even if it is not interactable. A disabled button inside a larger
// one therefore absorbs the press instead of passing it up.
Selectable* SelectableOf(GameObject* obj) {
    for (Transform* t = obj ? &obj->transform : nullptr; t; t = t->parent())
        if (const RectTransform* rt = RectOf(t->gameObject()))
            if (Selectable* s = rt->parts().selectable) return s;
    return nullptr;
}
// Unlike SelectableOf, this passes over lists that are disabled or empty, so an outer list can
// take the drag.
ScrollList* ScrollOf(GameObject* obj) {
    for (Transform* t = obj ? &obj->transform : nullptr; t; t = t->parent())
        if (const RectTransform* rt = RectOf(t->gameObject()))
            if (ScrollList* s = rt->parts().scroll; s && s->isActiveAndEnabled() && s->content) return s;
    return nullptr;
}
}  // namespace

// A press is recorded on down, tracked while held and settled on up. pressEligible_ says it may
// still become a click, dragging_ that a list has taken it; they are never both true.
void UiManager::DispatchPointer() {
    const Input& in = runtime_.input;
    const Vec2 pos = in.mousePosition();
    const float dt = runtime_.time.deltaTime;

    if (in.GetMouseButtonDown()) {
        const UiHit hit = Raycast(pos);
        pressOnUi_ = bool(hit);
        pressPos_ = lastPos_ = pos;
        dragging_ = false;
        Selectable* target = SelectableOf(hit.object);
        pressTarget_.Reset(target);
        pressScroll_.Reset(ScrollOf(hit.object));
        pressEligible_ = target && target->IsInteractable();
        if (pressEligible_) {
            // Set before the handler runs, and `target` is not touched after it, since a handler
            // may destroy the element.
            target->SetPressed(true);
            target->OnPointerDown();
        }
        return;
    }

    if (in.GetMouseButton()) {
        Selectable* target = pressTarget_.get();
        if (pos != lastPos_) {
            ScrollList* scroll = pressScroll_.get();
            // 10 px on the authored 1920 px screen, as many real pixels as that covers.
            const float threshold = scroll ? scroll->dragThreshold * float(runtime_.screen.height) / 1920.f : 0;
            // On a screen 1280 px high, a dragThreshold of 10 becomes 10 * 1280 / 1920, about 6.7
            // px. The distance is counted from the press, so a slow drag passes it too.
            if (scroll && !dragging_ && Vec2::Distance(pos, pressPos_) > threshold) {
                dragging_ = true;
                pressEligible_ = false;  // the list took the gesture: no click
                if (target) target->SetPressed(false);
                // Starts from the press position, not the current one. The Drag below then moves
                // the content by the full distance, including the part spent on the threshold.
                scroll->BeginDrag(pressPos_);
            }
            // Leaving the element lifts the pressed look but keeps pressEligible_, so coming back
            // and releasing there still clicks.
            if (!dragging_ && target && pressEligible_) target->SetPressed(SelectableOf(Raycast(pos).object) == target);
            lastPos_ = pos;
        }
        // Called for a resting pointer too: samples without movement pull the smoothed velocity
        // down, so holding still before release prevents a fling.
        if (dragging_)
            if (ScrollList* scroll = pressScroll_.get()) scroll->Drag(pos, dt);
        return;
    }

    if (in.GetMouseButtonUp()) {
        Selectable* target = pressTarget_.get();
        if (target) target->SetPressed(false);
        // A drag ends without a click. Otherwise the same selectable must be under the pointer and
        // interactable now, because it may have been disabled while held.
        if (dragging_) {
            if (ScrollList* scroll = pressScroll_.get()) {
                // Takes in the release position before inertia gets the velocity.
                scroll->Drag(pos, dt);
                scroll->EndDrag();
            }
        } else if (target && pressEligible_ && SelectableOf(Raycast(pos).object) == target &&
                   target->IsInteractable()) {
            if (onClickBegin) onClickBegin(*target);
            target->OnClick();
            if (onClickEnd) onClickEnd(*target);
        }
        // Cleared after a drag, a click or a miss alike, so nothing carries over to the next
        // press.
        pressTarget_.Reset(nullptr);
        pressScroll_.Reset(nullptr);
        pressEligible_ = false;
        pressOnUi_ = false;
        dragging_ = false;
    }
}

}  // namespace engine
