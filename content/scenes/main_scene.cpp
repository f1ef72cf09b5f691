// Build index 0, "Main": the hub town: the buildings, the book, the story bubbles, the top bar and the loading view.
// The builder creates the scene's objects on the main thread; until the scene's content is written it
// holds only the main camera, so the scene loads, starts and can be looked at like any other.
#include "content/scenes/scene_helpers.h"
#include "content/scenes/scene_list.h"

#include <memory>

namespace content {
namespace {

void BuildMain(engine::Scene&, std::shared_ptr<void>) {
    AddMainCamera();
}

}  // namespace

void RegisterMainScene(SceneRegistry& registry) {
    registry.Register(kMainScene, {"Main", nullptr, BuildMain});
}

}  // namespace content
