// The live scene as a description: what automation's `scene_dump` answers. Objects in scene order
// (roots in creation order, each followed by its subtree), with their parent's name, flags, local
// transform, sprite shorthand, UI rect, and every component's inspectable fields plus the factory's extra
// fields, references by object name. Built freshly, it matches the description it was built from.
#include "engine/render/sprite_renderer.h"
#include "engine/scenefile/scene_file.h"
#include "engine/ui/ui.h"

namespace engine {

namespace {

Json Vec(Vec3 v) { return Json::array({v.x, v.y, v.z}); }

void DumpObject(const GameObject& go, const ComponentFactory& factory, Json& objects) {
    if (go.isDestroyed()) return;
    Json o = Json::object();
    o["name"] = go.name;
    if (const Transform* p = go.transform.parent()) o["parent"] = p->gameObject().name;
    if (go.tag != "Untagged") o["tag"] = go.tag;
    if (go.layer != 0) o["layer"] = go.layer;
    o["active"] = go.activeSelf();
    const Transform& t = go.transform;
    if (const RectTransform* r = RectOf(go)) {
        const Vec2 a = r->anchoredPosition(), s = r->size();
        o["ui"] = {{"anchor", {r->anchorMin.x, r->anchorMin.y}}, {"position", {a.x, a.y}}, {"size", {s.x, s.y}}};
        // An element anchored at a point has its pivot there unless the description moved it.
        if (r->anchorMin == r->anchorMax && r->pivot != r->anchorMin) o["ui"]["pivot"] = {r->pivot.x, r->pivot.y};
    } else {
        o["position"] = Vec(t.localPosition);
    }
    o["scale"] = Vec(t.localScale);
    o["rotation"] = t.localRotation;
    if (const auto* sr = go.GetComponent<SpriteRenderer>()) {
        o["art"] = sr->sprite ? sr->sprite->name : std::string();
        o["sortingLayer"] = sr->sortingLayerName;
        o["sortingOrder"] = sr->sortingOrder;
    }
    Json comps = Json::object();
    for (const auto& c : go.components()) {
        Json f = Json::object();
        c->Inspect(f);
        if (const ComponentType* type = factory.Find(c->TypeName()))
            for (const auto& x : type->extra)
                if (x.get) f[x.name] = x.get(*c);
        comps[c->TypeName()] = std::move(f);
    }
    o["components"] = std::move(comps);
    objects.push_back(std::move(o));
    for (const Transform* ch : t.children()) DumpObject(ch->gameObject(), factory, objects);
}

}  // namespace

Json DumpScene(Runtime& runtime, const Scene& scene, const GameObject* root) {
    const ComponentFactory& factory = runtime.Get<ComponentFactory>();
    Json objects = Json::array();
    if (root) {
        DumpObject(*root, factory, objects);
    } else {
        for (const GameObject* r : scene.roots()) DumpObject(*r, factory, objects);
    }
    return {{"scene", scene.name()}, {"buildIndex", scene.buildIndex()}, {"objects", std::move(objects)}};
}

}  // namespace engine
