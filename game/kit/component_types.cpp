/*
 * Ties the type names a scene description uses to the classes behind them, so the factory can
 * build these behaviours from text.
 */
#include "game/kit/component_types.h"

#include "engine/render/animator.h"
#include "engine/scenefile/scene_file.h"
#include "game/kit/kit.h"

namespace game {

void RegisterKitTypes(engine::ComponentFactory& f) {
    // The one engine type in the list; Breathe needs an Animator on its own object, so a
    // description must be able to name both.
    f.Register<engine::Animator>("Animator");
    f.Register<Breathe>("Breathe");
    f.Register<ButtonPulse>("ButtonPulse");
    f.Register<CharacterRig>("CharacterRig");
    f.Register<DogIdle>("DogIdle");
    f.Register<Drift>("Drift");
    f.Register<EndPopup>("EndPopup");
    f.Register<FlyToUI>("FlyToUI");
    f.Register<GirlIdle>("GirlIdle");
    f.Register<PhotoCelebration>("PhotoCelebration");
    f.Register<ScratchItem>("ScratchItem");
    f.Register<StepCelebration>("StepCelebration");
    f.Register<TapProp>("TapProp");
    f.Register<TeachTap>("TeachTap");
    f.Register<TouchReaction>("TouchReaction");
    f.Register<ViewRoot>("ViewRoot");
    f.Register<ViewTopAnchor>("ViewTopAnchor");
}

}  // namespace game
