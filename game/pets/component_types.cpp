#include "game/pets/component_types.h"

#include "engine/scenefile/scene_file.h"
#include "game/pets/pets.h"

namespace game {

void RegisterPetTypes(engine::ComponentFactory& f) {
    f.Register<BubbleTranslateLoop>("BubbleTranslateLoop");
    f.Register<CountDownBubble>("CountDownBubble");
    f.Register<DrinkBubble>("DrinkBubble");
    f.Register<EatBubble>("EatBubble");
    f.Register<Pet>("Pet");
    f.Register<PetManager>("PetManager");
    f.Register<ScreenAnchor>("ScreenAnchor");
    f.Register<SleepBubble>("SleepBubble");
    // The pieces are made as soon as the dog's object is, so the yard's references reach its eyes.
    f.Register<DogRig>("DogRig").made = [](engine::Component& c, engine::SceneBuild&) { static_cast<DogRig&>(c).Build(); };
}

}  // namespace game
