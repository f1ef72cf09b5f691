// Build index 4, "MakeUp": the make-up level.
// Until its level is written the scene is a placeholder that is entered and left like the real one: its
// fade object (target 0), its music, the top bar, a themed room and a back button to the hub.
#include "content/scenes/placeholder_scene.h"
#include "content/scenes/scene_list.h"

namespace content {

void RegisterMakeUpScene(SceneRegistry& registry) {
    registry.Register(kMakeUpScene, PlaceholderSceneDef({"MakeUp", "Make-up Studio", "rooms/makeup", "bgmMakeup", true}));
}

}  // namespace content
