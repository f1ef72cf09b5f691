// Scenes as data: a scene is a JSON description (content/scenes/<name>.json) of objects with their
// components and fields; this module builds it into the running scene and dumps a live scene back into
// the same form.
//
// The description (see content/README.md for the whole format and an example):
//   {"scene": "Bath", "art": ["bath", "kit"], "layouts": {...}, "presets": {...}, "objects": [ ... ]}
// Each object gives name, parent, tag, layer, active, art (a SpriteRenderer), sortingLayer/sortingOrder,
// position/scale/rotation (or a UI rect), an optional preset and `components` keyed by the type names
// that automation's `find` shows, holding fields under the same names. An entry {"piece": NAME, ...}
// instead of an object calls a builder registered in the factory (shared screens made in code).
//
// References: a behaviour's reference field is bound, once every object exists, to the object named by
// the description's value ("Ball", or a path "CoinPanel/money"; a list for list fields), and where the
// description leaves it out, to the object carrying the field's own name. null leaves it unset on
// purpose. A name that finds nothing, or an object without the field's kind, is a warning naming the
// scene, the object and the field; it is reported in BuildReport too, so a test can demand none.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"

namespace engine {

// Descriptions keep their key order: components are added in the order they are written.
using OrderedJson = nlohmann::ordered_json;

class SceneBuild;

// One component type the factory can make. `add` creates it on an object; `extra` lists description
// fields beyond the component's own inspectable table (engine components whose settings are plain
// members), each with a getter for the dump and a setter. `made` runs once the object's
// components all exist with their fields set, before the next object and before references are bound:
// a component that adds children of its own (a rig's pieces) makes them there, so references reach them.
struct ComponentType {
    struct Extra {
        std::string name;
        std::function<Json(const Component&)> get;
        std::function<std::string(Component&, const Json&, SceneBuild&)> set;
    };
    std::string name;
    std::function<Component&(GameObject&)> add;
    std::vector<Extra> extra;
    std::function<void(Component&, SceneBuild&)> made = nullptr;
};

// Builds shared pieces in code (the fade, the top bar, the level screens): `args` is the entry itself.
using PieceBuilder = std::function<void(const OrderedJson& args, SceneBuild& build)>;

// Type name -> component, and piece name -> builder. Each game module registers its own types (a
// function per module, called once per runtime by content), so no list of every type exists anywhere.
class ComponentFactory : public Service {
public:
    explicit ComponentFactory(Runtime&);

    template <class T>
    ComponentType& Register(const std::string& name) {
        return Register(ComponentType{name, [](GameObject& go) -> Component& { return go.AddComponent<T>(); }, {}});
    }
    ComponentType& Register(ComponentType type);
    void RegisterPiece(const std::string& name, PieceBuilder builder);

    const ComponentType* Find(const std::string& name) const;
    const PieceBuilder* FindPiece(const std::string& name) const;
    // Game modules registered (content's registration runs once per runtime).
    bool gameTypesRegistered = false;

private:
    std::map<std::string, ComponentType> types_;
    std::map<std::string, PieceBuilder> pieces_;
};

// What a build found wrong: every warning it logged (unknown types, fields, bad values, references).
struct BuildReport {
    std::vector<std::string> warnings;
};

// Where a described object's sprite sits, read from its SVG: the viewBox, the pivot (data-pivot, y up)
// and, when the file gives one, data-anchor: the layout point (pixels, y down) where the pivot sits.
struct ArtLayout {
    float x = 0, y = 0, w = 0, h = 0;  // viewBox
    Vec2 pivot{0.5f, 0.5f};
    bool hasAnchor = false;
    Vec2 anchor{};
    // The layout point where the sprite's pivot sits: data-anchor, else the pivot inside the viewBox.
    Vec2 PivotPoint() const;
};
// Reads the root <svg> of `path`; false (and *error) when it is missing or has no viewBox/size.
bool ReadArtLayout(const std::string& path, ArtLayout& out, std::string* error = nullptr);
bool ParseArtLayout(const std::string& svgText, ArtLayout& out, std::string* error = nullptr);

// The layouts of art files read so far, by path: art does not change while the game runs, so each SVG
// is read once per runtime however many scenes (and loads of a scene) place objects by it.
class ArtLayoutCache : public Service {
public:
    explicit ArtLayoutCache(Runtime&) {}
    // The layout of the SVG at `path`, read on first use; null (and *error) when it cannot be read.
    const ArtLayout* Get(const std::string& path, std::string* error);

private:
    std::map<std::string, ArtLayout> byPath_;
};

// One build in progress: the description, the objects made so far by name, layouts, the report. The
// description and the presets are read in place (they outlive the build), never copied.
class SceneBuild {
public:
    SceneBuild(Runtime& runtime, Scene& scene, const OrderedJson& description, const OrderedJson& presets);
    Runtime& runtime() { return runtime_; }
    const std::string& sceneName() const { return sceneName_; }
    BuildReport& report() { return report_; }
    void Warn(const std::string& text);

    // A described object by name or "A/B" path (objects made by pieces included), else null.
    GameObject* Find(const std::string& nameOrPath) const;
    // A layout expression ({"layout": L, "art": A} / {"layout": L, "point": [x, y]}) or a plain array to a
    // world point; `ownArt` is the art of the object being built. False (with a warning) when it fails.
    bool ResolvePoint(const Json& value, const std::string& ownArt, Vec3& out);
    // The layout of an art file ("bath/foam"), cached for the build.
    const ArtLayout* Layout(const std::string& art);
    // The scale from the 1920-pixel-high design to the screen (brush radii are given for the design).
    float designToScreen() const;

    // Runs the whole build: objects and pieces in order, then fields, then references.
    void Run();
    // Runs `f` once every object exists, before the references are bound: an extra field that names an
    // object written further down (a list's content) sets itself there.
    void AfterObjects(std::function<void()> f);

private:
    struct Pending {
        Component* component;
        const ComponentType* type;
        const OrderedJson* fields;  // in the description, or in owned_
        GameObject* object;
    };
    void BuildObject(const OrderedJson& entry);
    // {"addTo": NAME, "components": {...}}: components for an earlier object, made at this point of the
    // order (creation order is update order: a controller that must run after what follows it).
    void AddLater(const OrderedJson& entry);
    // `sprite` (if set): the fields of the SpriteRenderer the art shorthand makes, added first.
    void AddComponents(GameObject& go, const OrderedJson& components, const OrderedJson* sprite = nullptr);
    void ApplyFields(Component& c, const ComponentType& type, const OrderedJson& fields, GameObject& go);
    void BindReferences(const Pending& p);

    Runtime& runtime_;
    Scene& scene_;
    const OrderedJson& description_;
    const OrderedJson& presets_;
    std::string sceneName_;
    BuildReport report_;
    std::vector<Pending> pending_;
    std::vector<std::function<void()>> afterObjects_;
    std::map<std::string, const ArtLayout*> layouts_;
    std::map<std::string, GameObject*> byName_;
    // Entries made during the build (an object merged with its preset, the sprite shorthand's fields)
    // that pending_ points into; a deque keeps them in place as it grows.
    std::deque<OrderedJson> owned_;
};

// Parses a description file; false and *error on a missing file or broken JSON.
bool LoadDescription(const std::string& path, OrderedJson& out, std::string* error);

// Builds `description` into the scene being built (call inside the scene's build). Presets named by
// objects come from the description's own "presets" merged over `sharedPresets`.
BuildReport BuildScene(Runtime& runtime, Scene& scene, const OrderedJson& description,
                       const OrderedJson& sharedPresets = {});

// Merges a preset under an object entry: the entry's keys win; components are merged by type, fields
// by name, the preset's components first.
OrderedJson ApplyPreset(const OrderedJson& preset, const OrderedJson& entry);

// Does ahead what every build of `description` would do the same way, so that the loading worker, not
// the frame that builds the scene, pays for it: each object is merged with its preset (the scene's own
// presets over `sharedPresets`), and the sprite shorthand (art, sortingLayer, sortingOrder, color, flipX)
// becomes the object's first component, a SpriteRenderer. A preset that does not exist is left for the
// build to warn about. Building the expanded description makes the same scene.
void ExpandDescription(OrderedJson& description, const OrderedJson& sharedPresets);

// The live scene (or the subtree of `root`) in the form of a description: objects in scene order with
// their parents, flags, art, transforms, components and fields; references by object name.
Json DumpScene(Runtime& runtime, const Scene& scene, const GameObject* root = nullptr);

}  // namespace engine
