// Build index 4, "MakeUp": the make-up salon. The scene is its description, makeup.json; its controller is
// game/makeup's MakeUpManager.
#include "content/scenes/described_scene.h"
#include "content/scenes/scene_list.h"

namespace content {

void RegisterMakeUpScene(SceneRegistry& registry) {
    registry.Register(kMakeUpScene, DescribedSceneDef("MakeUp", "makeup.json"));
}

}  // namespace content
