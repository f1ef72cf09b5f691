// Build index 6, "Story": the story viewer. The scene is its description, story.json; its controller is
// game/stories' StoryManager.
#include "content/scenes/described_scene.h"
#include "content/scenes/scene_list.h"

namespace content {

void RegisterStoryScene(SceneRegistry& registry) {
    registry.Register(kStoryScene, DescribedSceneDef("Story", "story.json"));
}

}  // namespace content
