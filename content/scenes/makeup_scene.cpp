// Build index 4, "MakeUp": the make-up level.
// The builder creates the scene's objects on the main thread; until the scene's content is written it
// holds only the main camera, so the scene loads, starts and can be looked at like any other.
#include "content/scenes/scene_helpers.h"
#include "content/scenes/scene_list.h"

#include <memory>

namespace content {
namespace {

void BuildMakeUp(engine::Scene&, std::shared_ptr<void>) {
    AddMainCamera();
}

}  // namespace

void RegisterMakeUpScene(SceneRegistry& registry) {
    registry.Register(kMakeUpScene, {"MakeUp", nullptr, BuildMakeUp});
}

}  // namespace content
