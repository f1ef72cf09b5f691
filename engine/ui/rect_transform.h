// RectTransform: the layout of a UI element inside its parent's rectangle.
//
// An element has anchors (a normalized sub-rectangle of the parent's rect), a pivot (normalized over its own
// rect), a size delta (its size minus the anchors' span) and an anchored position (the pivot's offset from
// the anchor reference point, which is the anchors' rectangle sampled at the pivot). Its rect is expressed
// in its own local space, around the pivot.
//
// The object's core Transform stays the one source of world placement, so everything that moves
// transforms (tweens, re-parenting with worldPositionStays, game code) just works. The anchored position is
// kept in step with it:
//   - SetAnchoredPosition writes the transform's local x, y;
//   - when the transform's local x, y were changed by someone else since the last sync (a tween), or its
//     parent changed (a re-parent, which keeps the world placement or the local position as its caller
//     chose), the anchored position is taken from the transform, relative to the current parent;
//   - otherwise the local position follows the anchored position, so a parent that changes size (a screen
//     resize, a new reference resolution) moves anchored children as their anchors say.
// Every getter syncs first; drawing and hit tests sync what they walk, and a canvas whose size changed
// re-syncs its whole tree in the UI service's frame step, so plain transform reads agree too.
//
// A root canvas drives its own RectTransform (see canvas.h): its size is the screen in canvas units.
// The world space of a screen-overlay canvas is screen pixels, so world rects are screen rects there.
#pragma once

#include <cstddef>

#include "engine/core/object.h"

namespace engine {

class Canvas;
class CanvasGroup;
class Graphic;
class ScrollList;
class Selectable;
class UiPanel;

// The UI components found on one object, looked up once and refreshed when components are added.
struct UiParts {
    Graphic* graphic = nullptr;
    Selectable* selectable = nullptr;
    ScrollList* scroll = nullptr;
    CanvasGroup* group = nullptr;
    UiPanel* panel = nullptr;
};

class RectTransform : public Component {
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 sizeDelta{100, 100};

    RectTransform();
    const char* TypeName() const override { return "RectTransform"; }
    void Inspect(Json& out) const override;
    // The screen rect, for automation's `find` (`screen` is its centre) and for picking.
    BoundsKind Bounds(Rect& out) const override;

    Vec2 anchoredPosition() const;
    void SetAnchoredPosition(Vec2 p);
    // Width and height in the parent's units (the canvas units for elements of a canvas).
    Vec2 size() const;
    // Sets the size by changing sizeDelta; the anchors stay.
    void SetSize(Vec2 size);
    // The rect in local space: the pivot at (0, 0).
    Rect rect() const;
    // Anchors to the parent's whole rect with no margins and no offset.
    void Stretch();
    // Anchors and pivot at one point of the parent (all three the same normalized point).
    void AnchorAt(Vec2 point);

    RectTransform* parentRect() const;
    // The root canvas above (or on) this element, or null when it is not under a canvas.
    Canvas* rootCanvas() const;

    // World corners: lower left, upper left, upper right, lower right.
    void GetWorldCorners(Vec3 out[4]) const;
    // Axis-aligned bounds of the world corners; of the screen corners.
    Rect WorldRect() const;
    Rect ScreenRect() const;
    // The screen point in this element's local space (through its canvas's camera when it has one);
    // false when the element is not under a canvas.
    bool ScreenToLocal(Vec2 screen, Vec2& local) const;
    bool ContainsScreenPoint(Vec2 screen) const;

    // Brings the local position and the anchored position in step (see the file comment).
    void Sync() const;
    // The same for tree walks that already know the parent's rect (its local space; empty without a
    // parent RectTransform), which spares each element the walk up to its canvas.
    void SyncIn(const Rect& parentRect) const;
    Vec2 SizeIn(Vec2 parentSize) const;
    Rect RectIn(Vec2 parentSize) const;
    // The UI components on this object (cached).
    const UiParts& parts() const;

private:
    friend class Canvas;
    Vec2 AnchorReference() const;
    Vec2 AnchorReferenceIn(const Rect& parentRect) const;
    Vec2 ParentSize() const;

    Canvas* driver_ = nullptr;  // the root canvas on this object, which places it
    void NoteParent() const;
    mutable Vec2 anchored_{};
    mutable Vec2 lastLocal_{};
    mutable bool placed_ = false;  // lastLocal_ and syncedParent_ hold a sync's result
    mutable const Transform* syncedParent_ = nullptr;
    mutable ObjectId syncedParentId_{};
    mutable const Transform* cachedParent_ = nullptr;
    mutable ObjectId cachedParentId_{};
    mutable RectTransform* cachedParentRect_ = nullptr;
    mutable size_t partsCount_ = size_t(-1);
    mutable UiParts parts_;
};

// The RectTransform of an object, or null.
RectTransform* RectOf(const GameObject& obj);
// Syncs a whole subtree, parents first (after a canvas changed size, so plain transform reads agree).
void SyncTree(const RectTransform& root);

}  // namespace engine
