// The build list: calls every scene file's registration function and checks that each index is filled once.
#include "content/scenes/scene_list.h"

#include <cassert>

namespace content {

const char* SceneName(int index) {
    static const char* const kNames[kSceneCount] = {"Main", "Manicure", "Bath", "Dressing", "MakeUp", "Pet",
                                                    "Story"};
    // An index outside the list, such as -1 or 7, gives an empty string, not null.
    return index >= 0 && index < kSceneCount ? kNames[index] : "";
}

void SceneRegistry::Register(int index, engine::SceneDef def) {
    assert(index >= 0 && index < kSceneCount && "scene index outside the build list");
    assert(!filled_[size_t(index)] && "scene index registered twice");
    // Compares the name before the move below empties def; "Pet", for one, passes only at index 5.
    assert(def.name == SceneName(index) && "a scene registered under another scene's index");
    defs_[size_t(index)] = std::move(def);
    filled_[size_t(index)] = true;
}

std::vector<engine::SceneDef> SceneRegistry::Take() {
    for (bool f : filled_) {
        // Under NDEBUG the assert disappears, and the cast after it keeps f from counting as
        // unused.
        assert(f && "a scene of the build list has no registration");
        (void)f;
    }
    // Copies the definitions out; a scene's position in the vector is its build index.
    return {defs_.begin(), defs_.end()};
}

// The calls may come in any order, since each scene goes to the slot of its own index.
std::vector<engine::SceneDef> BuildSceneList() {
    SceneRegistry registry;
    RegisterMainScene(registry);
    RegisterManicureScene(registry);
    RegisterBathScene(registry);
    RegisterDressingScene(registry);
    RegisterMakeUpScene(registry);
    RegisterPetScene(registry);
    RegisterStoryScene(registry);
    return registry.Take();
}

}  // namespace content
