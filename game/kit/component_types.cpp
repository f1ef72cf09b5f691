#include "game/kit/component_types.h"

#include "engine/scenefile/scene_file.h"
#include "game/kit/kit.h"

namespace game {

void RegisterKitTypes(engine::ComponentFactory& f) {
    f.Register<ButtonPulse>("ButtonPulse");
    f.Register<EndPopup>("EndPopup");
    f.Register<FlyToUI>("FlyToUI");
    f.Register<ScratchItem>("ScratchItem");
}

}  // namespace game
