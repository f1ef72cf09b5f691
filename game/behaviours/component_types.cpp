#include "game/behaviours/component_types.h"

#include "engine/scenefile/scene_file.h"
#include "game/behaviours/change_scale.h"
#include "game/behaviours/next_button.h"
#include "game/behaviours/rotate.h"
#include "game/behaviours/rotate_loop.h"

namespace game {

void RegisterBehaviourTypes(engine::ComponentFactory& f) {
    f.Register<ChangeScale>("ChangeScale");
    f.Register<NextButton>("NextButton");
    f.Register<Rotate>("Rotate");
    f.Register<RotateLoop>("RotateLoop");
}

}  // namespace game
