/*
 * Makes a draggable copy of a wardrobe item and carries it until it is dropped. CopyWardrobeItem
 * builds the copy from a template and gives it the template's slot. Update then moves it with the
 * pointer, and on release Drop dresses the player if the copy lies over her, then destroys it. The
 * object's name travels along as the item's name.
 */
#include "game/dressing/dragged_object.h"

#include "engine/audio/audio.h"
#include "engine/core/log.h"
#include "engine/physics/physics.h"
#include "engine/render/particles.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/ui.h"
#include "game/dressing/dressing_manager.h"
#include "game/dressing/player.h"
#include "game/kit/scratch_item.h"

namespace game {

namespace {

constexpr const char* kClone = "(Clone)";

// Copies tag, layer, scale and sprite settings, then does the same for the children. Other
// components are left out, and the position is for the caller to set.
void CopyInto(const engine::GameObject& from, engine::GameObject& to) {
    to.tag = from.tag;
    to.layer = from.layer;
    to.transform.localScale = from.transform.localScale;
    if (const auto* sr = from.GetComponent<engine::SpriteRenderer>()) {
        auto& c = to.AddComponent<engine::SpriteRenderer>(sr->sprite);
        c.color = sr->color;
        c.flipX = sr->flipX;
        c.flipY = sr->flipY;
        c.sortingLayerName = sr->sortingLayerName;
        c.sortingOrder = sr->sortingOrder;
    }
    for (engine::Transform* child : from.transform.children()) {
        const engine::GameObject& src = child->gameObject();
        engine::GameObject& dst = to.runtime().CreateObject(src.name, &to.transform);
        dst.transform.localPosition = src.transform.localPosition;
        dst.transform.localRotation = src.transform.localRotation;
        CopyInto(src, dst);
        // Each child's own active switch is copied, so parts hidden in the template are hidden in
        // the copy too.
        dst.SetActive(src.activeSelf());
    }
}

}  // namespace

DraggedObject::DraggedObject() {
    FieldGetter("part", [this] { return engine::Json(int32_t(part)); });
}

// Returns false and leaves `out` untouched when the template is null or has no DraggedObject.
bool PartOf(const engine::GameObject* tpl, Part& out) {
    const DraggedObject* d = tpl ? tpl->GetComponent<DraggedObject>() : nullptr;
    if (!d) return false;
    out = d->part;
    return true;
}

engine::GameObject& CopyWardrobeItem(const engine::GameObject& tpl, engine::Vec3 position) {
    engine::Runtime& rt = tpl.runtime();
    rt.BeginBuild();  // fields first, then Awake: the copy's DraggedObject starts with its part set
    engine::GameObject& copy = rt.CreateObject(tpl.name + kClone);
    copy.transform.localPosition = position;
    CopyInto(tpl, copy);
    Part part;
    // A template without a slot gives a plain copy, which has no DraggedObject and so does not
    // follow the pointer.
    if (PartOf(&tpl, part)) copy.AddComponent<DraggedObject>().part = part;
    rt.EndBuild();
    return copy;
}

void DraggedObject::Update() {
    std::string& name = gameObject().name;
    // Drop passes this name to Dress, so the suffix has to go first: "Hat(Clone)" becomes "Hat",
    // and the loop removes repeated suffixes as well.
    for (size_t at = name.find(kClone); at != std::string::npos; at = name.find(kClone))
        name.erase(at, std::char_traits<char>::length(kClone));
    engine::Vec3 world;
    // Without a pointer position the object stays where it was, and a release then drops it there.
    if (ScratchItem::PointerWorld(world)) {
        world.z = 0;
        transform().SetPosition(world);
    }
    if (runtime().input.GetMouseButton()) return;
    Drop(transform().position());
}

void DraggedObject::Drop(engine::Vec3 world) {
    engine::Audio& audio = runtime().Get<engine::Audio>();
    DressingManager* manager = DressingManager::instance();
    const engine::RaycastHit2D hit = engine::Physics2D::Raycast(world.xy(), {0, 0}, 0);
    // The Player is looked for on the direct parent of the object hit, so her colliders must sit
    // on her immediate children.
    engine::Transform* parent = hit ? hit.gameObject()->transform.parent() : nullptr;
    Player* player = parent ? parent->gameObject().GetComponent<Player>() : nullptr;
    if (player) {
        engine::Log::Info("hit");
        player->Dress(gameObject().name, part);
        audio.Play("Effects", "dress-on");
        if (manager) {
            manager->dropSparkle->transform().SetPosition(world);
            manager->dropSparkle->Emit(manager->dropSparkleCount);
        }
    } else {
        audio.Play("Effects", "dress-miss");
    }
    // A hit and a miss both end here: the list can scroll vertically again and the dragged copy is
    // destroyed.
    if (manager) manager->ScrollRect->vertical = true;
    runtime().Destroy(gameObject());
}

}  // namespace game
