// Build index 3, "Dressing": the boutique. The scene is its description, dressing.json (its cards follow
// the wardrobe's catalogue, wardrobe_catalogue.cpp); its controller is game/dressing's DressingManager.
#include "content/scenes/described_scene.h"
#include "content/scenes/scene_list.h"

namespace content {

void RegisterDressingScene(SceneRegistry& registry) {
    registry.Register(kDressingScene, DescribedSceneDef("Dressing", "dressing.json"));
}

}  // namespace content
