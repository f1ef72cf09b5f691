#include "game/kit/component_types.h"

#include "engine/scenefile/scene_file.h"
#include "game/kit/kit.h"

namespace game {

void RegisterKitTypes(engine::ComponentFactory& f) {
    f.Register<ButtonPulse>("ButtonPulse");
    f.Register<CharacterRig>("CharacterRig");
    f.Register<DogIdle>("DogIdle");
    f.Register<EndPopup>("EndPopup");
    f.Register<FlyToUI>("FlyToUI");
    f.Register<GirlIdle>("GirlIdle");
    f.Register<PhotoCelebration>("PhotoCelebration");
    f.Register<ScratchItem>("ScratchItem");
    f.Register<StepCelebration>("StepCelebration");
    f.Register<TapProp>("TapProp");
    f.Register<TouchReaction>("TouchReaction");
}

}  // namespace game
