// Build index 5, "Pet": the pet yard.
// Until its level is written the scene is a placeholder that is entered and left like the real one: its
// fade object (target 0), its music, the top bar, a themed room and a back button to the hub.
#include "content/scenes/placeholder_scene.h"
#include "content/scenes/scene_list.h"

namespace content {

void RegisterPetScene(SceneRegistry& registry) {
    registry.Register(kPetScene, PlaceholderSceneDef({"Pet", "Pet Yard", "rooms/pet", "bgmpet", true}));
}

}  // namespace content
