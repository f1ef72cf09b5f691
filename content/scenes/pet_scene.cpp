// Build index 5, "Pet": the pet yard. The scene is its description, pets.json; its controller is game/pets'
// PetManager, with the two dogs' Pet, need bubbles and countdowns.
#include "content/scenes/described_scene.h"
#include "content/scenes/scene_list.h"

namespace content {

void RegisterPetScene(SceneRegistry& registry) { registry.Register(kPetScene, DescribedSceneDef("Pet", "pets.json")); }

}  // namespace content
