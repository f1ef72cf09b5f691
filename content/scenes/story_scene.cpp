// Build index 6, "Story": the story viewer.
// Until its level is written the scene is a placeholder that is entered and left like the real one: its
// fade object (target 0), its music, the top bar, a themed room and a back button to the hub.
#include "content/scenes/placeholder_scene.h"
#include "content/scenes/scene_list.h"

namespace content {

void RegisterStoryScene(SceneRegistry& registry) {
    registry.Register(kStoryScene, PlaceholderSceneDef({"Story", "Story Time", "rooms/story", "", false}));
}

}  // namespace content
