/*
 * Ties the type names used in scene descriptions to the C++ components that a make-up scene needs.
 * The make-up's own types are registered outright, while engine and kit types shared with other
 * modules are added just when their name is still free.
 */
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

// The check is by name alone: whatever type already holds the name stays, even if it differs from
// T.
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
    // From here on the names are shared, so an earlier module's registration is kept.
    RegisterIfMissing<engine::PaintSurface>(f, "PaintSurface");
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
