// Every game module's component types, for the scene descriptions. A new module adds its one line here.
#include "engine/scenefile/scene_file.h"

#if GT_HAVE_GAME_BEHAVIOURS
#include "game/behaviours/component_types.h"
#endif
#if GT_HAVE_GAME_SHELL
#include "game/shell/component_types.h"
#endif
#if GT_HAVE_GAME_KIT
#include "game/kit/component_types.h"
#endif
#if GT_HAVE_GAME_BATH
#include "game/bath/component_types.h"
#endif
#if GT_HAVE_GAME_MAKEUP
#include "game/makeup/component_types.h"
#endif
#if GT_HAVE_GAME_DRESSING
#include "game/dressing/component_types.h"
#endif
#if GT_HAVE_GAME_MANICURE
#include "game/manicure/component_types.h"
#endif
#if GT_HAVE_GAME_PETS
#include "game/pets/component_types.h"
#endif
#if GT_HAVE_GAME_STORIES
#include "game/stories/component_types.h"
#endif

namespace content {

// SceneFactory calls this once for each factory, before the scene pieces are registered. Each
// module's call sits behind the same macro as its include above; the two must change together, or
// a call would have no declaration. A macro that is not defined counts as 0 in an #if, so such a
// module simply adds no types.
void RegisterGameComponentTypes(engine::ComponentFactory& factory) {
#if GT_HAVE_GAME_BEHAVIOURS
    game::RegisterBehaviourTypes(factory);
#endif
#if GT_HAVE_GAME_SHELL
    game::RegisterShellTypes(factory);
#endif
#if GT_HAVE_GAME_KIT
    game::RegisterKitTypes(factory);
#endif
#if GT_HAVE_GAME_BATH
    game::RegisterBathTypes(factory);
#endif
#if GT_HAVE_GAME_MAKEUP
    game::RegisterMakeUpTypes(factory);
#endif
#if GT_HAVE_GAME_DRESSING
    game::RegisterDressingTypes(factory);
#endif
#if GT_HAVE_GAME_MANICURE
    game::RegisterManicureTypes(factory);
#endif
#if GT_HAVE_GAME_PETS
    game::RegisterPetTypes(factory);
#endif
#if GT_HAVE_GAME_STORIES
    // A description that names a component of a module left out here finds no type registered by
    // this function.
    game::RegisterStoriesTypes(factory);
#endif
}

}  // namespace content
