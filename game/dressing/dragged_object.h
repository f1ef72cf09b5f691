// DraggedObject: the slot an item fills, carried by every wardrobe template (clothes and nail designs).
// On the copy that a clothes button makes it is the drag itself: every frame the copy drops "(Clone)"
// from its name (so its name is the item's), follows the finger at depth 0, and on release asks what lies
// under the finger. A collider whose object's parent carries a Player dresses her in the item (logged as
// "hit"); anything else drops the copy without effect. Either way the wardrobe list scrolls again and the
// copy goes.
//
// The player hears and sees the answer: a landing sparkles where it lands (the dressing scene's
// dropSparkle, when it has one) with "dress-on", a miss plays "dress-miss".
//
// CopyWardrobeItem makes that copy. The engine has no general object copy, and a wardrobe template is
// deliberately plain: sprites (the hair's as children, for their front and back halves) and a
// DraggedObject. The copy takes exactly those: names, tags, layers, local placement, sprite renderers,
// and the DraggedObject's part; it stands at `position` with no rotation, under the scene's root.
#pragma once

#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/math.h"
#include "game/dressing/my_enum.h"

namespace game {

class DraggedObject : public engine::Behaviour {
public:
    Part part = Part::头发;

    DraggedObject();
    const char* TypeName() const override { return "DraggedObject"; }
    void Update() override;

private:
    void Drop(engine::Vec3 world);
};

// The copy of a wardrobe template, named "<template>(Clone)", active, at `position`, rotation 0.
engine::GameObject& CopyWardrobeItem(const engine::GameObject& tpl, engine::Vec3 position);

// The part of a template's DraggedObject; false when it carries none.
bool PartOf(const engine::GameObject* tpl, Part& out);

}  // namespace game
