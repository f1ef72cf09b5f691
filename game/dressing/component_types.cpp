// The wardrobe's behaviours as a description names them. Two settings are not plain inspectable fields:
// a slot (`part`) is given by its Part member's name ("美甲all") or its number, and an item button's
// template (`NailObject`, `ClothesObject`) by the template object's name or path.
#include "game/dressing/component_types.h"

#include <string>

#include "engine/render/animator.h"
#include "engine/scenefile/scene_file.h"
#include "game/behaviours/teach_view.h"
#include "game/dressing/dressing.h"

namespace game {

namespace {

// Builds the getter and setter for a slot. Both cast the component to T unchecked, so the extra
// must be registered under T's own type, and T needs a member `part`. The setter returns an empty
// string on success and an error text otherwise.
template <class T>
engine::ComponentType::Extra PartField() {
    return {"part", [](const engine::Component& c) { return engine::Json(PartName(static_cast<const T&>(c).part)); },
            [](engine::Component& c, const engine::Json& j, engine::SceneBuild&) -> std::string {
                Part p{};
                // A string that names no slot falls through to the error text, as it is not an
                // integer either.
                if (j.is_string() && PartFromName(j.get<std::string>(), p)) {
                    static_cast<T&>(c).part = p;
                    return "";
                }
                // The range is checked before the cast, so -1 or a number past 美甲24 is refused and
                // the slot keeps its old value.
                if (j.is_number_integer() && j.get<int>() >= 0 && j.get<int>() <= int(Part::美甲24)) {
                    static_cast<T&>(c).part = Part(j.get<int>());
                    return "";
                }
                return "expects a slot name (\"上衣\", \"美甲all\" ...) or its number 0..9";
            }};
}

// The member pointer picks which template field of T is read and written. Both lambdas capture it
// by value, since they outlive this call.
template <class T>
engine::ComponentType::Extra TemplateField(const char* name, engine::GameObject* T::*member) {
    return {name, [member](const engine::Component& c) {
                engine::GameObject* t = static_cast<const T&>(c).*member;
                return t ? engine::Json(t->name) : engine::Json(nullptr);
            },
            [member](engine::Component& c, const engine::Json& j, engine::SceneBuild& b) -> std::string {
                // The getter gives null for an unset template, so null is accepted here. It leaves
                // the member as it is and does not clear it.
                if (j.is_null()) return "";
                if (!j.is_string()) return "expects the template's object name";
                engine::GameObject* t = b.Find(j.get<std::string>());
                if (!t) return "no object \"" + j.get<std::string>() + "\"";
                // The button keeps a plain pointer to the scene's object, not a copy of it.
                static_cast<T&>(c).*member = t;
                return "";
            }};
}

// Looks the name up first, so a registration made earlier by another module stays in place.
template <class T>
void RegisterIfMissing(engine::ComponentFactory& f, const char* name) {
    if (!f.Find(name)) f.Register<T>(name);
}

}  // namespace

void RegisterDressingTypes(engine::ComponentFactory& f) {
    f.Register<Hand>("Hand");
    // The extra's cast relies on the template argument matching the registered class; keep the two
    // the same on each of these lines.
    f.Register<NailButton>("NailButton").extra = {TemplateField<NailButton>("NailObject", &NailButton::NailObject)};
    f.Register<ClothesButton>("ClothesButton").extra = {
        TemplateField<ClothesButton>("ClothesObject", &ClothesButton::ClothesObject)};
    f.Register<NailDelelteButton>("NailDelelteButton").extra = {PartField<NailDelelteButton>()};
    f.Register<DeleteButton>("DeleteButton").extra = {PartField<DeleteButton>()};
    f.Register<DraggedObject>("DraggedObject").extra = {PartField<DraggedObject>()};
    f.Register<CategoryButton>("CategoryButton");
    f.Register<CategoryHighlight>("CategoryHighlight");
    f.Register<DressingManager>("DressingManager");
    f.Register<DressingSceneUIManager>("DressingSceneUIManager");
    f.Register<OutfitReaction>("OutfitReaction");
    f.Register<Player>("Player");
    f.Register<TeachDrag>("TeachDrag");
    // Shared pieces the boutique's tutorial uses, in case no other module has named them yet.
    RegisterIfMissing<engine::Animator>(f, "Animator");
    RegisterIfMissing<TeachView>(f, "TeachView");
}

}  // namespace game
