// The game's build list: the seven scenes by build index, as the hub's buildings, the fades and the
// automation protocol number them. Each scene has one file, content/scenes/<name>_scene.cpp, holding its
// builder and a registration function that puts the builder at its index; BuildSceneList() calls every
// registration function, so plugging a real builder in means editing that one file.
//
// Builders run on the main thread inside the runtime's build scope (components are awoken when the build
// closes). A scene may also give a `prepare` step that runs on a worker thread (art decoding).
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/core/scene.h"

namespace content {

enum SceneIndex : int {
    kMainScene = 0,      // the hub town
    kManicureScene = 1,
    kBathScene = 2,
    kDressingScene = 3,
    kMakeUpScene = 4,
    kPetScene = 5,
    kStoryScene = 6,
    kSceneCount = 7,
};

// The scene names as the engine reports them (automation's `state` `sceneName`).
const char* SceneName(int index);

// Where registration functions put their scene. Registering an index twice or leaving one empty is a
// programmer's mistake and asserts.
class SceneRegistry {
public:
    void Register(int index, engine::SceneDef def);
    // Every index filled, in build order.
    std::vector<engine::SceneDef> Take();

private:
    std::array<engine::SceneDef, kSceneCount> defs_;
    std::array<bool, kSceneCount> filled_{};
};

// One registration function per scene file.
void RegisterMainScene(SceneRegistry& registry);
void RegisterManicureScene(SceneRegistry& registry);
void RegisterBathScene(SceneRegistry& registry);
void RegisterDressingScene(SceneRegistry& registry);
void RegisterMakeUpScene(SceneRegistry& registry);
void RegisterPetScene(SceneRegistry& registry);
void RegisterStoryScene(SceneRegistry& registry);

// The whole build list, ready for Runtime::SetSceneList.
std::vector<engine::SceneDef> BuildSceneList();

}  // namespace content
