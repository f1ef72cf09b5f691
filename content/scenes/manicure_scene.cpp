// Build index 1, "Manicure": the nail salon. The scene is its description, manicure.json; its controller
// is game/manicure's ManicureManager.
#include "content/scenes/described_scene.h"
#include "content/scenes/scene_list.h"

namespace content {

void RegisterManicureScene(SceneRegistry& registry) {
    registry.Register(kManicureScene, DescribedSceneDef("Manicure", "manicure.json"));
}

}  // namespace content
