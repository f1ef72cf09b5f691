// Build index 2, "Bath": the bath and face care level. The scene is its description, bath.json; its
// controller is game/bath's CareManager.
#include "content/scenes/described_scene.h"
#include "content/scenes/scene_list.h"

namespace content {

void RegisterBathScene(SceneRegistry& registry) { registry.Register(kBathScene, DescribedSceneDef("Bath", "bath.json")); }

}  // namespace content
