// Build index 1, "Manicure": the manicure level.
// Until its level is written the scene is a placeholder that is entered and left like the real one: its
// fade object (target 0), its music, the top bar, a themed room and a back button to the hub.
#include "content/scenes/placeholder_scene.h"
#include "content/scenes/scene_list.h"

namespace content {

void RegisterManicureScene(SceneRegistry& registry) {
    registry.Register(kManicureScene, PlaceholderSceneDef({"Manicure", "Nail Salon", "rooms/manicure", "bgmManicure", true}));
}

}  // namespace content
