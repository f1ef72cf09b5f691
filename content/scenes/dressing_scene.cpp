// Build index 3, "Dressing": the dressing scene.
// Until its level is written the scene is a placeholder that is entered and left like the real one: its
// fade object (target 0), its music, the top bar, a themed room and a back button to the hub.
#include "content/scenes/placeholder_scene.h"
#include "content/scenes/scene_list.h"

namespace content {

void RegisterDressingScene(SceneRegistry& registry) {
    registry.Register(kDressingScene, PlaceholderSceneDef({"Dressing", "Boutique", "rooms/dressing", "bgmDressup", true}));
}

}  // namespace content
