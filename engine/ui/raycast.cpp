// UI hit testing: the front-most graphic under a screen point.
//
// Canvases are tried front to back: screen overlays before camera-space canvases (overlays draw over
// every camera), then by the renderer's sort rule (sorting layer, sorting order, z, creation) reversed.
// Inside a canvas the tree is walked in reverse drawing order: last child first, children before their
// parent. A subtree is skipped when its object is inactive, its CanvasGroup does not block raycasts, its
// view or popup is hiding, or the point lies outside the viewport of a clipping scroll list.
#include <algorithm>

#include "engine/render/sorting.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_list.h"
#include "engine/ui/ui_manager.h"

namespace engine {

namespace {

SortKey CanvasKey(const Canvas& c) {
    SortKey k;
    k.layer = SortingLayers::Instance().OrderOf(c.sortingLayerName);
    k.order = c.sortingOrder;
    k.z = c.transform().position().z;
    k.seq = c.gameObject().creationSeq();
    return k;
}

const Graphic* HitNode(const RectTransform& rt, const Rect& parentRect, Vec3 world) {
    const GameObject& go = rt.gameObject();
    if (!go.activeSelf() || go.isDestroyed()) return nullptr;
    rt.SyncIn(parentRect);
    const Rect own = rt.RectIn({parentRect.w, parentRect.h});
    const UiParts& parts = rt.parts();
    if (parts.group && parts.group->enabled() && !parts.group->blocksRaycasts) return nullptr;
    if (parts.panel && parts.panel->state() == PanelState::Hiding) return nullptr;
    bool inside = false, insideKnown = false;
    auto contains = [&] {
        if (!insideKnown) {
            inside = own.Contains(rt.transform().InverseTransformPoint(world).xy());
            insideKnown = true;
        }
        return inside;
    };
    const ScrollList* scroll = parts.scroll && parts.scroll->clip && parts.scroll->isActiveAndEnabled() ? parts.scroll
                                                                                                      : nullptr;
    bool childrenReachable = true;
    if (scroll) {
        const RectTransform* vp = scroll->viewportRect();
        if (vp == &rt) childrenReachable = contains();
        else if (vp) childrenReachable = vp->rect().Contains(vp->transform().InverseTransformPoint(world).xy());
    }
    if (childrenReachable) {
        const auto& kids = rt.transform().children();
        for (auto it = kids.rbegin(); it != kids.rend(); ++it)
            if (const RectTransform* child = RectOf((*it)->gameObject()))
                if (const Graphic* g = HitNode(*child, own, world)) return g;
    }
    const Graphic* g = parts.graphic;
    if (g && g->raycastTarget && g->enabled() && contains()) return g;
    return nullptr;
}

}  // namespace

std::vector<Canvas*> UiManager::CanvasesFrontToBack() const {
    std::vector<Canvas*> roots;
    for (Canvas* c : canvases_)
        if (c->isActiveAndEnabled() && !c->gameObject().isDestroyed() && c->isRootCanvas()) roots.push_back(c);
    std::vector<std::pair<SortKey, Canvas*>> keyed;
    keyed.reserve(roots.size());
    for (Canvas* c : roots) keyed.emplace_back(CanvasKey(*c), c);
    std::sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
        const bool ao = a.second->renderMode == CanvasRenderMode::ScreenSpaceOverlay;
        const bool bo = b.second->renderMode == CanvasRenderMode::ScreenSpaceOverlay;
        if (ao != bo) return ao;
        return DrawsBefore(b.first, a.first);
    });
    std::vector<Canvas*> out;
    out.reserve(keyed.size());
    for (auto& [k, c] : keyed) out.push_back(c);
    return out;
}

UiHit UiManager::Raycast(Vec2 screen) const {
    for (Canvas* c : CanvasesFrontToBack()) {
        const GraphicRaycaster* caster = c->gameObject().GetComponent<GraphicRaycaster>();
        if (!caster || !caster->enabled()) continue;
        const RectTransform* root = RectOf(c->gameObject());
        if (!root) continue;
        c->Drive();
        const Vec3 world = c->ScreenToWorld(screen);
        if (const Graphic* g = HitNode(*root, Rect{}, world)) return {&g->gameObject(), const_cast<Graphic*>(g)};
    }
    return {};
}

}  // namespace engine
