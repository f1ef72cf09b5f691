/*
 * Turns touches into tool movement and brush settings for the painting tools. A PaintItem takes
 * its colour from its own sprite and hands it to the paint controller when pressed; a Stick is a
 * handle on a child object that drags its parent PaintItem. An EyeShadowItem follows the pointer
 * and takes its colour from the swatches it passes over. Both tools stop wobbling on a press and,
 * on release, glide back to the position stored in Start.
 */
#include "game/makeup/paint_tools.h"

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/paint/paint_controller.h"
#include "engine/physics/physics.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tweens.h"
#include "game/behaviours/rotate_loop.h"
#include "game/behaviours/teach_view.h"
#include "game/makeup/makeup_manager.h"
#include "game/state/game_data_manager.h"

namespace game {

namespace paint_tools {

// A named object without the component also falls through to the wider search. The result may be
// null, which SetBrush accepts.
engine::PaintController* FindController() {
    engine::Runtime& rt = engine::Runtime::Current();
    if (engine::GameObject* go = rt.Find(kControllerObject))
        if (auto* pc = go->GetComponent<engine::PaintController>()) return pc;
    engine::PaintController* any = engine::PaintController::Find(rt);
    if (any)
        engine::Log::Warning("makeup", std::string("no object named ") + kControllerObject +
                                           " carries the paint controller; using the one on " + any->gameObject().name);
    else
        engine::Log::Warning("makeup", "the scene has no paint controller: the paint tools set no colour");
    return any;
}

void SetBrush(engine::PaintController* controller, engine::Color c, float designRadius) {
    if (!controller) return;
    controller->color = c;
    // A radius of 0 or less changes the colour but keeps the controller's current radius.
    // Otherwise it is scaled from a design 1920 high: 40 on a screen 960 high gives 20.
    if (designRadius > 0)
        controller->brushRadius = designRadius * float(engine::Runtime::Current().screen.height) / 1920.f;
}

void StopWobble(ScratchItem& tool) {
    RotateLoop* loop = tool.rotateLoop();
    if (!loop) return;
    // The tween is killed and the loop disabled before the rotation is reset; still running, they
    // could turn the tool away from orginalRotation again.
    engine::Tweens::Kill(engine::TweenKey(tool.gameObject().name));
    loop->SetEnabled(false);
    tool.transform().SetRotation(loop->orginalRotation);
}

// The second move goes to the place the first has already reached, so it acts as a half-second
// rest: the wobble starts again about 1 s after the release. Both callbacks test self because the
// tool may be gone by the time a tween completes.
void GoHome(ScratchItem& tool) {
    engine::Ref<ScratchItem> self(&tool);
    engine::Tweens::Move(tool.gameObject(), tool.originPosition, 0.5f).OnComplete([self] {
        if (!self) return;
        engine::Tweens::Move(self->gameObject(), self->originPosition, 0.5f).OnComplete([self] {
            if (!self) return;
            if (RotateLoop* loop = self->rotateLoop()) loop->SetEnabled(true);
        });
    });
}

}  // namespace paint_tools

namespace {

engine::Color SpriteColor(const engine::Component& c, engine::Color fallback) {
    const auto* r = c.gameObject().GetComponent<engine::SpriteRenderer>();
    return r ? r->color : fallback;
}

// The collider under the pointer (a point cast with zero direction), or null.
engine::Collider2DBase* UnderPointer() {
    engine::Vec3 p;
    if (!ScratchItem::PointerWorld(p)) return nullptr;
    return engine::Physics2D::Raycast(p.xy(), {0, 0}).collider;
}

}  // namespace

// ---- PaintItem --------------------------------------------------------------------------------------

PaintItem::PaintItem() {
    Field("color", &color);
    Field("p2d", &p2d);
    Field("isDrag", &isDrag);
    Field("paintController", &paintController);
    Field("brushRadius", &brushRadius);
}

void PaintItem::Start() {
    originPosition = transform().position();
    color = SpriteColor(*this, color);
    p2d = gameObject().GetComponent<engine::PolygonCollider2D>();
    paintController = paint_tools::FindController();
}

void PaintItem::Update() {
    const engine::Input& in = runtime().input;
    color = SpriteColor(*this, color);
    if (in.GetMouseButtonDown()) {
        // Only a press on the tool's own collider starts a drag and sets the brush, while a press
        // or release anywhere still runs StopWobble or GoHome. Without a polygon collider p2d is
        // null and no drag starts here.
        if (p2d && UnderPointer() == p2d) {
            isDrag = true;
            paint_tools::SetBrush(paintController, color, brushRadius);
        }
        paint_tools::StopWobble(*this);
    }
    if (in.GetMouseButton() && isDrag) FollowPointer();
    if (in.GetMouseButtonUp()) {
        paint_tools::GoHome(*this);
        isDrag = false;
    }
}

// Stick calls this when the handle is pressed. isDrag is left alone, so Stick moves the tool by
// itself and Update does not follow the pointer as well.
void PaintItem::DragStick() { paint_tools::SetBrush(paintController, color, brushRadius); }

// ---- Stick ------------------------------------------------------------------------------------------

Stick::Stick() {
    Field("p2d", &p2d);
    Field("isDrag", &isDrag);
}

void Stick::Start() { p2d = gameObject().GetComponent<engine::PolygonCollider2D>(); }

// The press is tested against the handle's own collider, but it is the parent that moves, carrying
// the handle along. A release sends the parent back to the position its PaintItem stored.
void Stick::Update() {
    engine::Transform* parent = transform().parent();
    PaintItem* item = parent ? parent->gameObject().GetComponent<PaintItem>() : nullptr;
    if (!item) return;  // a handle without its tool: a scene fault, and nothing to move
    const engine::Input& in = runtime().input;
    if (in.GetMouseButtonDown() && p2d && UnderPointer() == p2d) {
        isDrag = true;
        item->DragStick();
    }
    if (in.GetMouseButton() && isDrag) {
        engine::Vec3 p;
        if (ScratchItem::PointerWorld(p)) parent->SetPosition({p.x, p.y, 0});
    }
    if (in.GetMouseButtonUp()) {
        engine::Tweens::Move(parent->gameObject(), item->originPosition, 0.5f);
        isDrag = false;
    }
}

// ---- EyeShadowItem ----------------------------------------------------------------------------------

EyeShadowItem::EyeShadowItem() {
    Field("color", &color);
    Field("p2d", &p2d);
    Field("isDrag", &isDrag);
    Field("paintController", &paintController);
    Field("brushRadius", &brushRadius);
}

void EyeShadowItem::Start() {
    originPosition = transform().position();
    color = SpriteColor(*this, color);
    p2d = gameObject().GetComponent<engine::PolygonCollider2D>();
    paintController = paint_tools::FindController();
}

// The press has no hit test: while the button is held the tool follows the pointer from anywhere,
// and Pick runs in each of those frames.
void EyeShadowItem::Update() {
    const engine::Input& in = runtime().input;
    if (in.GetMouseButtonDown()) paint_tools::StopWobble(*this);
    if (in.GetMouseButton()) {
        FollowPointer();
        Pick();
    }
    if (in.GetMouseButtonUp()) {
        paint_tools::GoHome(*this);
        isDrag = false;
    }
}

// A spot without a collider or a sprite returns early, so the last colour stays on the brush after
// the pointer leaves a swatch.
void EyeShadowItem::Pick() {
    engine::Collider2DBase* hit = UnderPointer();
    if (!hit) return;
    engine::GameObject& swatch = hit->gameObject();
    const auto* sprite = swatch.GetComponent<engine::SpriteRenderer>();
    if (!sprite) return;
    GameData& data = GameDataManager::Instance().gameData;
    if (!data.isteachMakeUp) {
        // The flag is set and saved at the first pick, so this branch does not save again although
        // Pick runs in every held frame.
        data.isteachMakeUp = true;
        GameDataManager::Instance().SaveGameData();
        if (TeachView* teach = TeachView::Instance()) teach->SetCanvasEnabled(false);
    }
    color = sprite->color;
    paint_tools::SetBrush(paintController, color, brushRadius);
    if (MakeUpManager* level = MakeUpManager::Instance()) level->HideFrame();
    // Comes after HideFrame, so nothing switched off there can hide this child again. A swatch
    // without children still gives its colour.
    if (swatch.transform.childCount() > 0) swatch.transform.GetChild(0)->gameObject().SetActive(true);
}

}  // namespace game
