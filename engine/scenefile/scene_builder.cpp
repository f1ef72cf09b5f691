// Building a scene from its description. Objects and pieces are made in the order written (creation
// order is update and draw order); each object's fields are set as it is made; references are bound last,
// once every object, including those the pieces made, exists.
//
// Positions: an array is the local position; {"layout": L} puts the object's pivot where its art's SVG
// says it sits on layout L (viewBox, data-pivot, data-anchor), {"layout": L, "point": [x, y]} at a pixel
// of that layout. A layout is {"origin": [x, y], "centre": [cx, cy], "pixelsPerUnit": 100}: the layout
// pixel `centre` sits at world point `origin`, y down in the art and up in the world.
#include <algorithm>
#include <fstream>
#include <sstream>
#include <string_view>

#include "engine/core/log.h"
#include "engine/render/art.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scenefile/scene_file.h"
#include "engine/ui/ui.h"

namespace engine {

namespace {

// The keys of an object entry that are the object's own, sorted; everything else is a mistake worth a
// warning.
constexpr std::string_view kObjectKeys[] = {"active",   "art",   "canvas",       "color",        "comment",  "components",
                                            "flipX",    "layer", "name",         "parent",       "position", "preset",
                                            "rotation", "scale", "sortingLayer", "sortingOrder", "tag",      "ui"};
// IsObjectKey searches this table by bisection, which is wrong on unsorted input. A key added out
// of order stops compilation here instead of being reported as unknown at run time.
static_assert(std::is_sorted(std::begin(kObjectKeys), std::end(kObjectKeys)));

bool IsObjectKey(std::string_view k) { return std::binary_search(std::begin(kObjectKeys), std::end(kObjectKeys), k); }

// The same value as the engine's plain JSON (what field setters take), converted node by node.
Json Plain(const OrderedJson& j) {
    // The result's objects are ordinary Json, which sorts its keys, so the written order is lost
    // here. Code that depends on order, such as adding components, has to walk the OrderedJson
    // instead.
    switch (j.type()) {
        case OrderedJson::value_t::object: {
            Json o = Json::object();
            for (auto it = j.begin(); it != j.end(); ++it) o.emplace(it.key(), Plain(it.value()));
            return o;
        }
        case OrderedJson::value_t::array: {
            Json a = Json::array();
            a.get_ref<Json::array_t&>().reserve(j.size());
            for (const OrderedJson& v : j) a.push_back(Plain(v));
            return a;
        }
        case OrderedJson::value_t::string: return j.get_ref<const std::string&>();
        case OrderedJson::value_t::boolean: return j.get<bool>();
        // Signed and unsigned integers keep their own kinds, so a large value stays exact rather
        // than passing through a double.
        case OrderedJson::value_t::number_integer: return j.get<int64_t>();
        case OrderedJson::value_t::number_unsigned: return j.get<uint64_t>();
        case OrderedJson::value_t::number_float: return j.get<double>();
        // Null lands here, and so would the library's binary and discarded kinds; all become null.
        default: return nullptr;
    }
}

// A static object gives callers something they can hold by reference. AddComponents stores the
// address of a component's fields in pending_, so a temporary empty object would be gone before
// BindReferences reads it.
const OrderedJson& EmptyObject() {
    static const OrderedJson empty = OrderedJson::object();
    return empty;
}

}  // namespace

// `error` may be null. A file that parses but has the wrong shape has already replaced `out` when
// false is returned, so callers should not use `out` after a failure.
bool LoadDescription(const std::string& path, OrderedJson& out, std::string* error) {
    std::ifstream f(path, std::ios::binary);
    if (!f) {
        if (error) *error = "cannot read " + path;
        return false;
    }
    std::stringstream ss;
    ss << f.rdbuf();
    try {
        out = OrderedJson::parse(ss.str());
    } catch (const std::exception& e) {
        if (error) *error = path + ": " + e.what();
        return false;
    }
    // The tests run in this order because `[]` on a non-const value throws for most non-objects
    // and inserts a null for a missing key.
    if (!out.is_object() || !out.contains("objects") || !out["objects"].is_array()) {
        if (error) *error = path + ": a description is an object with an \"objects\" list";
        return false;
    }
    return true;
}

// The merge goes two levels deep, to the fields of a component. A preset with Ball {"speed": 1,
// "size": 2} under an entry with Ball {"speed": 3} gives {"speed": 3, "size": 2}. A field whose
// value is itself an object or array is replaced whole.
OrderedJson ApplyPreset(const OrderedJson& preset, const OrderedJson& entry) {
    OrderedJson out = preset;
    for (auto it = entry.begin(); it != entry.end(); ++it) {
        if (it.key() == "components" && out.contains("components") && it.value().is_object()) {
            OrderedJson& comps = out["components"];
            for (auto c = it.value().begin(); c != it.value().end(); ++c) {
                // Fields are merged when both sides hold an object for this type. Otherwise the
                // entry's value is stored as it is, and a type new to the preset goes after the
                // preset's own.
                if (comps.contains(c.key()) && comps[c.key()].is_object() && c.value().is_object())
                    for (auto f = c.value().begin(); f != c.value().end(); ++f) comps[c.key()][f.key()] = f.value();
                else
                    comps[c.key()] = c.value();
            }
        } else if (it.key() != "preset") {
            // Keys outside the components are replaced, not combined: an entry's "ui" object
            // discards the preset's "ui" entirely. The entry's own "preset" key is dropped, as it
            // has now been applied.
            out[it.key()] = it.value();
        }
    }
    return out;
}

// The returned pointer stays valid while the cache lives, because map nodes do not move when
// others are inserted. A failed read is not remembered, so the next request tries the file again.
const ArtLayout* ArtLayoutCache::Get(const std::string& path, std::string* error) {
    if (auto it = byPath_.find(path); it != byPath_.end()) return &it->second;
    ArtLayout l;
    if (!ReadArtLayout(path, l, error)) return nullptr;
    return &byPath_.emplace(path, l).first->second;
}

namespace {

constexpr const char* kSpriteShorthand[] = {"sortingLayer", "sortingOrder", "color", "flipX"};

// The SpriteRenderer fields an object entry with art gives: its art, the shorthand keys, then a
// SpriteRenderer entry of its components.
OrderedJson SpriteFieldsOf(const OrderedJson& e, const std::string& art, const OrderedJson& comps) {
    // The order of writing sets the priority, later writes winning. With "sortingOrder": 2 on the
    // entry and "sortingOrder": 5 in its SpriteRenderer component, the result is 5; a "sprite"
    // given there likewise replaces the art.
    OrderedJson sr = OrderedJson::object();
    sr["sprite"] = art;
    for (const char* k : kSpriteShorthand)
        if (auto v = e.find(k); v != e.end()) sr[k] = *v;
    if (auto own = comps.find("SpriteRenderer"); own != comps.end() && own->is_object())
        for (auto it = own->begin(); it != own->end(); ++it) sr[it.key()] = it.value();
    return sr;
}

}  // namespace

// Works in place and reports nothing: anything it cannot expand stays as written, for Run to
// handle.
void ExpandDescription(OrderedJson& description, const OrderedJson& sharedPresets) {
    if (!description.is_object()) return;
    // This is a copy, so the scene's own presets can be laid over it without changing the caller's
    // shared ones.
    OrderedJson presets = sharedPresets.is_object() ? sharedPresets : OrderedJson::object();
    if (auto own = description.find("presets"); own != description.end() && own->is_object())
        for (auto it = own->begin(); it != own->end(); ++it) presets[it.key()] = it.value();
    auto objects = description.find("objects");
    if (objects == description.end() || !objects->is_array()) return;
    for (OrderedJson& entry : *objects) {
        // A piece entry is the argument of its builder and an addTo entry never reaches
        // BuildObject, so neither takes presets or the sprite shorthand.
        if (!entry.is_object() || entry.contains("piece") || entry.contains("addTo")) continue;
        if (auto p = entry.find("preset"); p != entry.end() && p->is_string() && presets.contains(p->get<std::string>()))
            entry = ApplyPreset(presets[p->get<std::string>()], entry);
        // The lookup follows the preset merge so that art supplied by the preset counts too. The
        // merge also replaced the entry, so iterators taken before it are no longer usable.
        const auto art = entry.find("art");
        if (art == entry.end() || !art->is_string() || art->get<std::string>().empty()) continue;
        const auto given = entry.find("components");
        const OrderedJson none = OrderedJson::object();
        // This refers into `entry`, so everything needed from it is copied into `folded` before
        // the entry is changed. Erasing a key of an ordered object shifts its neighbours and would
        // leave the reference pointing at the wrong place.
        const OrderedJson& comps = given != entry.end() && given->is_object() ? *given : none;
        OrderedJson folded = OrderedJson::object();
        // Inserted before the other components because the order of keys is the order in which
        // components are added.
        folded["SpriteRenderer"] = SpriteFieldsOf(entry, art->get<std::string>(), comps);
        for (auto it = comps.begin(); it != comps.end(); ++it)
            if (it.key() != "SpriteRenderer") folded[it.key()] = it.value();
        // With these keys gone, BuildObject recognises the entry as expanded and uses its fields
        // in place. "art" stays, since a layout position may still need it.
        for (const char* k : kSpriteShorthand) entry.erase(k);
        entry["components"] = std::move(folded);
    }
}

// The description and presets are held by reference, so both must outlive this object. The presets
// may be null, which Run treats as none. Without a "scene" key, messages use the name of the scene
// itself.
SceneBuild::SceneBuild(Runtime& runtime, Scene& scene, const OrderedJson& description, const OrderedJson& presets)
    : runtime_(runtime), scene_(scene), description_(description), presets_(presets),
      sceneName_(description.value("scene", scene.name())) {}

// The same line goes to the report and to the log, so a caller can check for problems without
// reading the log.
void SceneBuild::Warn(const std::string& text) {
    const std::string line = "scene \"" + sceneName_ + "\": " + text;
    report_.warnings.push_back(line);
    Log::Warning("scene", line);
}

// A screen 1080 pixels high gives 1080 / 1920 = 0.5625. The cast comes before the division, which
// would otherwise drop the fraction if the height is an integer.
float SceneBuild::designToScreen() const { return float(runtime_.screen.height) / 1920.f; }

// Names recorded by BuildObject come first. The search of the scene then covers objects made
// another way, such as by a piece's own code.
GameObject* SceneBuild::Find(const std::string& nameOrPath) const {
    if (auto it = byName_.find(nameOrPath); it != byName_.end()) return it->second;
    return scene_.Find(nameOrPath);
}

// Two caches are used: layouts_ is keyed by the art name as written and lasts for this build,
// ArtLayoutCache is keyed by file path and is shared through the runtime. A failure enters
// neither, so each failed use warns again.
const ArtLayout* SceneBuild::Layout(const std::string& art) {
    if (auto it = layouts_.find(art); it != layouts_.end()) return it->second;
    const std::string& root = runtime_.Get<ArtCache>().settings().artRoot;
    std::string err;
    // A framed folder ("character@250/head") is the same file as the unframed one: the framing only
    // changes the size it is rasterized at, which the layout's pixelsPerUnit accounts for.
    std::string file = art;
    if (const size_t at = file.find('@'); at != std::string::npos) {
        // Cuts from '@' up to the next slash: "character@250/head" has '@' at 9 and the slash at
        // 13, so four characters go and "character/head" remains. With no slash after it,
        // everything from '@' on is removed.
        const size_t slash = file.find('/', at);
        file.erase(at, slash == std::string::npos ? std::string::npos : slash - at);
    }
    const ArtLayout* l = root.empty() ? nullptr : runtime_.Get<ArtLayoutCache>().Get(root + "/" + file + ".svg", &err);
    if (!l) {
        Warn("layout of art \"" + art + "\": " + (root.empty() ? "no art folder configured" : err));
        return nullptr;
    }
    return layouts_.emplace(art, l).first->second;
}

// Takes either form of position and writes `out` on success; when false is returned `out` is
// untouched, so callers can keep the value they had.
bool SceneBuild::ResolvePoint(const Json& v, const std::string& ownArt, Vec3& out) {
    if (v.is_array()) {
        if ((v.size() != 2 && v.size() != 3) || !v[0].is_number() || !v[1].is_number()) {
            Warn("a position is [x, y] or [x, y, z]: " + v.dump());
            return false;
        }
        // A missing z becomes 0.
        out = {v[0].get<float>(), v[1].get<float>(), v.size() == 3 ? v[2].get<float>() : 0.f};
        return true;
    }
    if (!v.is_object() || !v.contains("layout") || !v["layout"].is_string()) {
        Warn("a position is an array or {\"layout\": NAME, ...}: " + v.dump());
        return false;
    }
    const std::string name = v["layout"];
    const auto layouts = description_.find("layouts");
    const OrderedJson& all = layouts != description_.end() && layouts->is_object() ? *layouts : EmptyObject();
    const auto found = all.find(name);
    if (found == all.end()) {
        Warn("no layout named \"" + name + "\"");
        return false;
    }
    const OrderedJson& l = *found;
    // Reads a pair from the layout; a missing or malformed one counts as (0, 0) without a warning.
    auto pair = [&](const char* key) {
        const auto it = l.find(key);
        Vec2 p{0, 0};
        if (it != l.end() && it->is_array() && it->size() >= 2 && (*it)[0].is_number() && (*it)[1].is_number())
            p = {(*it)[0].get<float>(), (*it)[1].get<float>()};
        return p;
    };
    const Vec2 origin = pair("origin"), centre = pair("centre");
    const float ppu = l.value("pixelsPerUnit", 100.f);
    Vec2 from;
    const bool relative = v.contains("from");
    // With "from" the result is the distance between two points of the same layout, so origin and
    // centre play no part. BuildObject uses such a result directly as a local position.
    if (relative) {
        const ArtLayout* f = v["from"].is_string() ? Layout(v["from"].get<std::string>()) : nullptr;
        if (!f) {
            // Layout has already warned about a file it could not read, so a message is added here
            // just for a value that is not a string.
            if (!v["from"].is_string()) Warn("\"from\" names an art file: " + v.dump());
            return false;
        }
        from = f->PivotPoint();
    }
    Vec2 px;
    if (v.contains("point")) {
        // FromJson answers with an error text, empty when the value was accepted.
        if (fields_detail::FromJson(v["point"], px) != "") {
            Warn("a layout point is [x, y]: " + v.dump());
            return false;
        }
    } else {
        // Without "art" the object's own art is used. Component fields pass an empty string for
        // it, so there the expression must name its art or a point.
        const std::string art = v.value("art", ownArt);
        if (art.empty()) {
            Warn("a layout position needs an art file or a point: " + v.dump());
            return false;
        }
        const ArtLayout* a = Layout(art);
        if (!a) return false;
        px = a->PivotPoint();
    }
    // The y difference changes sign because layouts count down and the world counts up. With
    // origin (0, 0), centre (540, 960) and 100 pixels per unit, pixel (640, 860) becomes (1, 1).
    // Relative to a "from" pivot at (600, 900), the same pixel becomes (0.4, 0.4).
    if (relative) out = {(px.x - from.x) / ppu, -(px.y - from.y) / ppu, v.value("z", 0.f)};
    else
        out = {origin.x + (px.x - centre.x) / ppu, origin.y - (px.y - centre.y) / ppu, v.value("z", 0.f)};
    // The offset is added after the conversion, so it is in world units with y up, not in layout
    // pixels.
    if (v.contains("offset") && v["offset"].is_array() && v["offset"].size() >= 2)
        out = out + Vec3{v["offset"][0].get<float>(), v["offset"][1].get<float>(), 0};
    return true;
}

// Objects, pieces and addTo entries share one pass in written order. The queued callbacks follow,
// then the references, which can therefore name objects written further down.
void SceneBuild::Run() {
    ComponentFactory& factory = runtime_.Get<ComponentFactory>();
    const OrderedJson& presets = presets_.is_object() ? presets_ : EmptyObject();
    const auto objects = description_.find("objects");
    if (objects == description_.end() || !objects->is_array()) {
        Warn("a description holds an \"objects\" list");
        return;
    }
    for (const OrderedJson& entry : *objects) {
        if (!entry.is_object()) {
            Warn("an object entry is a JSON object: " + entry.dump());
            continue;
        }
        if (entry.contains("addTo")) {
            // Despite the name, the components are added right here, at this place in the list, so
            // the target has to exist by now.
            AddLater(entry);
            continue;
        }
        if (entry.contains("piece")) {
            const std::string piece = entry.value("piece", "");
            if (const PieceBuilder* b = factory.FindPiece(piece)) (*b)(entry, *this);
            else Warn("no piece named \"" + piece + "\"");
            continue;
        }
        if (entry.contains("preset")) {
            const std::string p = entry.value("preset", "");
            if (!presets.contains(p)) {
                Warn("object \"" + entry.value("name", "") + "\": no preset named \"" + p + "\"");
                // The object is still built from its own keys, so that children and references
                // naming it can find it.
                BuildObject(entry);
            } else {
                // The merged entry must outlive this step, because pending_ keeps pointers to its
                // component fields until BindReferences. The deque keeps earlier entries in place
                // as more are pushed.
                owned_.push_back(ApplyPreset(presets[p], entry));
                BuildObject(owned_.back());
            }
            continue;
        }
        BuildObject(entry);
    }
    // A callback must not call AfterObjects itself: growing the vector would invalidate the range
    // being walked.
    for (auto& f : afterObjects_) f();
    afterObjects_.clear();
    for (const Pending& p : pending_) BindReferences(p);
}

void SceneBuild::AfterObjects(std::function<void()> f) { afterObjects_.push_back(std::move(f)); }

// Makes one object in a fixed order: parent, object, names, transform, components, then the active
// flag. Mistakes other than a missing name are warned about, and the object is made anyway.
void SceneBuild::BuildObject(const OrderedJson& e) {
    const std::string name = e.value("name", "");
    if (name.empty()) {
        Warn("an object without a name: " + e.dump());
        return;
    }
    for (auto it = e.begin(); it != e.end(); ++it)
        if (!IsObjectKey(it.key())) Warn("object \"" + name + "\": unknown key \"" + it.key() + "\"");

    Transform* parent = nullptr;
    if (e.contains("parent") && !e["parent"].is_null()) {
        // The parent is looked up immediately, so it has to come earlier in the list or already be
        // in the scene. If it is not found, the object is made without a parent.
        GameObject* p = Find(e.value("parent", ""));
        if (!p) Warn("object \"" + name + "\": no parent named \"" + e.value("parent", "") + "\"");
        else parent = &p->transform;
    }

    GameObject* go = nullptr;
    // UI objects are placed by their "ui" values, so a top-level "position" on one is not applied.
    // When both "canvas" and "ui" are given, the canvas branch below is taken.
    const bool isUi = e.contains("ui") || e.contains("canvas");
    if (e.contains("canvas")) {
        const OrderedJson& c = e["canvas"];
        // Fitted as the cameras fit the screen, unless the description asks to match width or height.
        go = c.contains("match")
                 ? &CreateCanvas(runtime_, name, c.value("order", 0), parent, ScreenMatchMode::MatchWidthOrHeight,
                                 c.value("match", 0.f))
                 : &CreateCanvas(runtime_, name, c.value("order", 0), parent);
    } else if (e.contains("ui")) {
        go = &CreateUiObject(runtime_, name, parent);
        const OrderedJson& u = e["ui"];
        RectTransform* r = RectOf(*go);
        if (u == "fill") {
            r->Stretch();
        } else if (u.is_object()) {
            // Defaults for keys left out: the middle of the parent, no shift, and 100 by 100.
            Vec2 anchor{0.5f, 0.5f}, pos{0, 0}, size{100, 100};
            if (u.contains("anchor")) fields_detail::FromJson(Plain(u["anchor"]), anchor);
            if (u.contains("position")) fields_detail::FromJson(Plain(u["position"]), pos);
            if (u.contains("size")) fields_detail::FromJson(Plain(u["size"]), size);
            // Anchoring to a point comes first, so the explicit anchors and pivot read below have
            // the last word.
            r->AnchorAt(anchor);
            // A stretched rect (a list's content as wide as its viewport) gives its anchors and sizeDelta as
            // the RectTransform has them; any rect may move its pivot (a hand's fingertip).
            for (const auto& [key, field] : {std::pair{"anchorMin", &r->anchorMin}, std::pair{"anchorMax", &r->anchorMax},
                                             std::pair{"pivot", &r->pivot}, std::pair{"sizeDelta", &r->sizeDelta}})
                if (u.contains(key) && !fields_detail::FromJson(Plain(u[key]), *field).empty())
                    Warn("object \"" + name + "\": ui." + key + " is [x, y]");
            r->SetAnchoredPosition(pos);
            // An explicit sizeDelta already sets the size, and the default of 100 by 100 would
            // overwrite it.
            if (!u.contains("sizeDelta")) r->SetSize(size);
            // A button whose art is its child (so a pulse can breathe the art alone) takes that art's size.
            if (u.contains("sizeOf")) {
                const SpriteRef s = u["sizeOf"].is_string() ? runtime_.Get<ArtCache>().Sprite(u["sizeOf"].get<std::string>()) : nullptr;
                if (!s || s->pixelsPerUnit <= 0) Warn("object \"" + name + "\": ui.sizeOf names no art: " + u["sizeOf"].dump());
                else r->SetSize({float(s->rect.w) * (100.f / s->pixelsPerUnit), float(s->rect.h) * (100.f / s->pixelsPerUnit)});
            }
        } else {
            Warn("object \"" + name + "\": \"ui\" is \"fill\" or {\"anchor\", \"position\", \"size\"}");
        }
    } else {
        go = &runtime_.CreateObject(name, parent);
    }
    // emplace keeps the first entry, so a repeated name still finds the object made first. The
    // later one can be reached as "parent/name" if that path is new; the path holds just the
    // immediate parent's name, not the whole chain.
    byName_.emplace(name, go);
    if (parent) byName_.emplace(parent->gameObject().name + "/" + name, go);
    if (e.contains("tag")) go->tag = e.value("tag", "Untagged");
    if (e.contains("layer")) go->layer = e.value("layer", 0);

    const std::string art = e.value("art", "");
    if (e.contains("position") && !isUi) {
        Vec3 p;
        // A layout expression without "from" gives a world point, which has to be brought into the
        // parent's space. Arrays and "from" results are local already. If the position cannot be
        // resolved, the object stays where it was created.
        if (ResolvePoint(Plain(e["position"]), art, p))
            go->transform.localPosition =
                e["position"].is_object() && !e["position"].contains("from") && parent ? parent->InverseTransformPoint(p) : p;
    }
    if (e.contains("scale")) {
        const OrderedJson& s = e["scale"];
        // A single number scales x and y and leaves z at 1, so 2 gives (2, 2, 1).
        if (s.is_number()) go->transform.localScale = {s.get<float>(), s.get<float>(), 1};
        else if (s.is_array() && s.size() >= 2)
            go->transform.localScale = {s[0].get<float>(), s[1].get<float>(), s.size() > 2 ? s[2].get<float>() : 1.f};
        else Warn("object \"" + name + "\": a scale is a number or [x, y]");
    }
    if (e.contains("rotation")) go->transform.localRotation = e.value("rotation", 0.f);

    // The sprite shorthand: art, sortingLayer, sortingOrder, color, flipX (and a SpriteRenderer entry of
    // the components) are the fields of one SpriteRenderer, the object's first component.
    const auto given = e.find("components");
    const OrderedJson& comps = given != e.end() && given->is_object() ? *given : EmptyObject();
    const OrderedJson* sprite = nullptr;
    if (!art.empty()) {
        // An expanded entry (ExpandDescription) carries its SpriteRenderer's fields whole already.
        const auto own = comps.find("SpriteRenderer");
        // The entry counts as expanded when its SpriteRenderer names a sprite and no shorthand key
        // remains beside it. A single leftover key, such as "color", means the fields still have
        // to be merged.
        bool expanded = own != comps.end() && own->is_object() && own->contains("sprite");
        for (const char* k : kSpriteShorthand) expanded = expanded && !e.contains(k);
        if (expanded) {
            sprite = &*own;
        } else {
            // Kept in owned_ for the same reason as a merged preset: pending_ will point to these
            // fields.
            owned_.push_back(SpriteFieldsOf(e, art, comps));
            sprite = &owned_.back();
        }
    }
    AddComponents(*go, comps, sprite);
    // An element given no "size" takes the native size of its image. This has to follow
    // AddComponents, because the UiImage gets its sprite there. The key tests come first since
    // `[]` on a const object must not be used for a missing key.
    if (e.contains("ui") && e["ui"].is_object() && !e["ui"].contains("size"))
        if (auto* img = go->GetComponent<UiImage>(); img && img->sprite) img->SetNativeSize();
    // Done last, so the components are added and configured before the object is switched off.
    if (e.contains("active") && !e.value("active", true)) go->SetActive(false);
}

void SceneBuild::AddLater(const OrderedJson& e) {
    const std::string name = e.value("addTo", "");
    for (auto it = e.begin(); it != e.end(); ++it)
        if (it.key() != "addTo" && it.key() != "components" && it.key() != "comment")
            Warn("addTo \"" + name + "\": unknown key \"" + it.key() + "\" (only components are added)");
    GameObject* go = Find(name);
    if (!go) {
        Warn("addTo: no object named \"" + name + "\"");
        return;
    }
    const auto comps = e.find("components");
    // No sprite is passed, so a SpriteRenderer here is treated like any other component.
    AddComponents(*go, comps != e.end() && comps->is_object() ? *comps : EmptyObject());
}

// `comps` and `sprite` must stay in place until the references are bound, since the addresses of
// their fields are stored. Values in the description, in owned_ and from EmptyObject all meet
// this.
void SceneBuild::AddComponents(GameObject& target, const OrderedJson& comps, const OrderedJson* sprite) {
    GameObject* go = &target;
    const std::string& name = target.name;
    ComponentFactory& factory = runtime_.Get<ComponentFactory>();
    // Marks where this call's components begin, so the `made` pass at the end does not run again
    // for those of earlier objects.
    const size_t firstPending = pending_.size();
    auto add = [&](const std::string& typeName, const OrderedJson& fields) {
        const ComponentType* type = factory.Find(typeName);
        if (!type) {
            Warn("object \"" + name + "\": no component type \"" + typeName + "\"");
            return;
        }
        // A component the object already carries (the Canvas of a "canvas" object) is configured, not
        // added a second time.
        Component* existing = nullptr;
        // Matching is by type name, so a description cannot give an object two components of one
        // type: the second would configure the first.
        for (const auto& have : go->components())
            if (typeName == have->TypeName()) existing = have.get();
        Component& c = existing ? *existing : type->add(*go);
        ApplyFields(c, *type, fields, *go);
        pending_.push_back({&c, type, &fields, go});
    };
    if (sprite) add("SpriteRenderer", *sprite);
    // A SpriteRenderer entry is skipped when `sprite` is set because its fields are already part
    // of it. A component whose value is not an object is still added, with no fields.
    for (auto it = comps.begin(); it != comps.end(); ++it)
        if (!sprite || it.key() != "SpriteRenderer") add(it.key(), it.value().is_object() ? it.value() : EmptyObject());
    // A separate pass, so that a hook finds the other components of its object present and their
    // fields set.
    for (size_t i = firstPending; i < pending_.size(); ++i)
        if (pending_[i].type->made) pending_[i].type->made(*pending_[i].component, *this);
}

// Tries each key in turn as "enabled", as one of the type's extra fields, then as one of the
// component's own. A bad value costs a warning and that one field; the rest are still set.
void SceneBuild::ApplyFields(Component& c, const ComponentType& type, const OrderedJson& fields, GameObject& go) {
    for (auto it = fields.begin(); it != fields.end(); ++it) {
        const std::string& k = it.key();
        Json v = Plain(it.value());
        // Only a warning spells out where it is (most fields warn about nothing).
        auto where = [&] { return "object \"" + go.name + "\": " + type.name + "." + k + ": "; };
        // Checked first and for all component types, so an extra or inspectable field of this name
        // would not be reached from a description.
        if (k == "enabled") {
            if (!v.is_boolean()) Warn(where() + "expects a bool");
            else c.SetEnabled(v.get<bool>());
            continue;
        }
        // A layout expression in a field is a world point.
        if (v.is_object() && v.contains("layout") && k != "outline") {
            Vec3 p;
            if (!ResolvePoint(v, "", p)) continue;
            // The setter sees an ordinary array of three numbers and needs no knowledge of
            // layouts.
            v = Json::array({p.x, p.y, p.z});
        }
        bool done = false;
        // An extra field hides a component field of the same name. One without a setter is passed
        // over, and the lookup goes on to the component's own table.
        for (const auto& x : type.extra)
            if (x.name == k && x.set) {
                if (auto err = x.set(c, v, *this); !err.empty()) Warn(where() + err);
                done = true;
                break;
            }
        if (done) continue;
        const FieldEntry* f = c.fields().Find(k);
        if (!f) {
            Warn(where() + "no such field");
        } else if (f->bind) {
            // bound once every object exists
        } else if (!f->set) {
            Warn(where() + "is read-only");
        } else if (auto err = f->set(v); !err.empty()) {
            Warn(where() + err);
        }
    }
}

// Walks the component's fields rather than the description's keys, so references the description
// leaves out are noticed too.
void SceneBuild::BindReferences(const Pending& p) {
    for (const FieldEntry& f : p.component->fields().Entries()) {
        if (!f.bind) continue;
        auto where = [&] { return "object \"" + p.object->name + "\": " + p.type->name + "." + f.name + ": "; };
        std::vector<GameObject*> targets;
        if (auto given = p.fields->find(f.name); given != p.fields->end()) {
            const OrderedJson& v = *given;
            if (v.is_null()) continue;  // unset on purpose
            // A list keeps its written order, and entries that are not strings are dropped with a
            // warning. An empty list, or a value of the wrong type, still reaches bind with no
            // targets.
            std::vector<std::string> names;
            if (v.is_string()) names.push_back(v.get<std::string>());
            else if (v.is_array())
                for (const auto& n : v)
                    if (n.is_string()) names.push_back(n.get<std::string>());
                    else Warn(where() + "a reference list holds object names");
            else Warn(where() + "a reference is an object name, a list of names, or null");
            // The loop carries on after a miss so that each missing name gets its own warning. The
            // field is then left unbound as a whole: in a list of three names with one unknown,
            // the other two are not bound either.
            bool missing = false;
            for (const std::string& n : names) {
                GameObject* g = Find(n);
                if (!g) {
                    Warn(where() + "no object named \"" + n + "\"");
                    missing = true;
                }
                targets.push_back(g);
            }
            if (missing) continue;
        } else {
            // The field's name can stand for a single object, so a field "ball" left out looks for
            // an object named "ball". A list has no such default.
            if (f.isList) {
                Warn(where() + "unset (a list of references needs its names)");
                continue;
            }
            GameObject* g = Find(f.name);
            if (!g) {
                Warn(where() + "unset (no object named \"" + f.name + "\")");
                continue;
            }
            targets.push_back(g);
        }
        // bind receives no null pointers, as both paths above skip the field when a lookup fails.
        // It answers with an error text when a target does not suit the field.
        if (auto err = f.bind(targets); !err.empty()) Warn(where() + "wrong kind: " + err);
    }
}

BuildReport BuildScene(Runtime& runtime, Scene& scene, const OrderedJson& description, const OrderedJson& sharedPresets) {
    // The scene's own presets over the shared ones; only a scene that has its own pays for the merge.
    const auto own = description.find("presets");
    const bool merge = own != description.end() && own->is_object() && !own->empty();
    // Declared outside the `if` because SceneBuild refers to it until Run has finished. The
    // conditional below picks one of two existing objects by reference and copies neither.
    OrderedJson merged;
    if (merge) {
        merged = sharedPresets.is_object() ? sharedPresets : OrderedJson::object();
        for (auto it = own->begin(); it != own->end(); ++it) merged[it.key()] = it.value();
    }
    SceneBuild build(runtime, scene, description, merge ? merged : sharedPresets);
    build.Run();
    return build.report();
}

}  // namespace engine
