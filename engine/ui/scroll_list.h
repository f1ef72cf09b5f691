// ScrollList: a viewport that shows part of a larger content element and scrolls it by drag.
//
// A press inside the viewport stays an ordinary press (buttons in the list get their pointer-down) until
// the pointer has moved dragThreshold screen pixels (scaled to the screen: 10 px at 1920 px height);
// then the list takes the drag, the press is cancelled (no click), and the content follows the pointer
// exactly, from where the press began. On release the content keeps its velocity and slows down
// (velocity x decelerationRate per second) unless inertia is off. The content never leaves its ends:
// it stays within the viewport where it is larger, and sits at the top (vertical) or the left
// (horizontal) where it is smaller; reaching an end stops the movement along that axis.
//
// The content is a RectTransform below the viewport; its extent is its rect, grown to hold its active
// children's rects when fitContentToChildren is set (lists whose builders only place items). The content
// can be swapped (category tabs of a wardrobe): SetContent puts the new one at its start.
// Drawing clips the viewport's subtree to the viewport's rect; hit tests outside it miss the content.
#pragma once

#include "engine/core/object.h"

namespace engine {

class RectTransform;

class ScrollList : public Component {
public:
    // References that turn null if their object is destroyed (a category content rebuilt by the game).
    Ref<RectTransform> content;
    Ref<RectTransform> viewport;  // null: this object's rect
    bool horizontal = false;
    bool vertical = true;
    bool inertia = true;
    float decelerationRate = 0.135f;
    float dragThreshold = 10;
    bool clip = true;
    bool fitContentToChildren = true;
    Vec2 velocity{};  // content units per second

    ScrollList();
    const char* TypeName() const override { return "ScrollList"; }
    void OnEnable() override;
    void OnDisable() override;

    void SetContent(RectTransform* newContent);
    bool dragging() const { return dragging_; }
    RectTransform* viewportRect() const;
    // 1 at the top, 0 at the bottom (vertical); 0 at the left, 1 at the right (horizontal).
    float verticalNormalizedPosition() const;
    float horizontalNormalizedPosition() const;
    void SetVerticalNormalizedPosition(float v);
    void SetHorizontalNormalizedPosition(float v);

    // Called by the UI service.
    void BeginDrag(Vec2 screen);
    void Drag(Vec2 screen, float dt);
    void EndDrag();
    void Tick(float dt);

    // The content's extent and the viewport's rect, both in the content parent's local space.
    Rect ContentExtent() const;
    Rect ViewportInContentSpace() const;

private:
    // Moves the content into its allowed range; returns the correction applied.
    Vec2 Clamp();
    bool ScreenToContentParent(Vec2 screen, Vec2& out) const;

    bool dragging_ = false;
    Vec2 dragStartPointer_{}, dragStartContent_{}, lastContent_{};
};

}  // namespace engine
