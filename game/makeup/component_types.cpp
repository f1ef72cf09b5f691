#include "game/makeup/component_types.h"

#include "engine/paint/paint.h"
#include "engine/render/animator.h"
#include "engine/scenefile/scene_file.h"
#include "game/behaviours/teach_view.h"
#include "game/kit/character_rig.h"
#include "game/kit/girl_idle.h"
#include "game/kit/reactions.h"
#include "game/makeup/makeup.h"

namespace game {

namespace {

// A paint surface's canvas size, [w, h] pixels: a surface as wide as it is tall in the world keeps its
// brush round; the canvas is made again at the new size.
engine::ComponentType::Extra PaintSize() {
    return {"size",
            [](const engine::Component& c) {
                const auto& s = static_cast<const engine::PaintSurface&>(c);
                return engine::Json::array({s.width, s.height});
            },
            [](engine::Component& c, const engine::Json& j, engine::SceneBuild&) -> std::string {
                std::vector<int> v;
                if (!j.is_array() || j.size() != 2 || !j[0].is_number_integer() || !j[1].is_number_integer())
                    return "expects [width, height] in pixels";
                auto& s = static_cast<engine::PaintSurface&>(c);
                s.width = j[0].get<int>();
                s.height = j[1].get<int>();
                s.Initialise();
                return "";
            }};
}

template <class T>
void RegisterIfMissing(engine::ComponentFactory& f, const char* name) {
    if (!f.Find(name)) f.Register<T>(name);
}

}  // namespace

void RegisterMakeUpTypes(engine::ComponentFactory& f) {
    f.Register<ColorLoad>("ColorLoad");
    f.Register<EyeShadowItem>("EyeShadowItem");
    f.Register<FaceLayer>("FaceLayer");
    f.Register<MakeUpManager>("MakeUpManager");
    f.Register<PaintItem>("PaintItem");
    f.Register<Stick>("Stick");
    f.Register<TeachTap>("TeachTap");
    f.Register<ViewRoot>("ViewRoot");
    if (!f.Find("PaintSurface")) f.Register<engine::PaintSurface>("PaintSurface").extra = {PaintSize()};
    RegisterIfMissing<engine::PaintController>(f, "PaintController");
    // Shared pieces the salon uses, in case no other module has named them yet.
    RegisterIfMissing<engine::Animator>(f, "Animator");
    RegisterIfMissing<TeachView>(f, "TeachView");
    RegisterIfMissing<CharacterRig>(f, "CharacterRig");
    RegisterIfMissing<GirlIdle>(f, "GirlIdle");
    RegisterIfMissing<TouchReaction>(f, "TouchReaction");
    RegisterIfMissing<StepCelebration>(f, "StepCelebration");
    RegisterIfMissing<PhotoCelebration>(f, "PhotoCelebration");
}

}  // namespace game
