/*
 * Ties each small behaviour class to the type name a scene description uses for it, so changing a
 * string here breaks the descriptions that use it, even if the class keeps its name.
 */
#include "game/behaviours/component_types.h"

#include "engine/scenefile/scene_file.h"
#include "game/behaviours/change_scale.h"
#include "game/behaviours/next_button.h"
#include "game/behaviours/rotate.h"
#include "game/behaviours/rotate_loop.h"
#include "game/behaviours/teach_view.h"

namespace game {

void RegisterBehaviourTypes(engine::ComponentFactory& f) {
    f.Register<ChangeScale>("ChangeScale");
    f.Register<NextButton>("NextButton");
    f.Register<Rotate>("Rotate");
    f.Register<RotateLoop>("RotateLoop");
    f.Register<TeachView>("TeachView");
}

}  // namespace game
