#include "game/state/singleton.h"

namespace game::Misc {

engine::Component* SingletonRegistry::Find(std::type_index type) const {
    auto it = slots_.find(type);
    if (it == slots_.end()) return nullptr;
    engine::GameObject* g = runtime_.Resolve(it->second.owner);
    // An object marked for destruction still counts until it is gone, as a pending Destroy does.
    return g ? it->second.component : nullptr;
}

void SingletonRegistry::Register(std::type_index type, engine::Component& component) {
    slots_[type] = {component.gameObject().id(), &component};
}

namespace detail {

bool RegisterOrDestroy(engine::Component& self, std::type_index type, bool surviveLoads) {
    engine::Runtime& runtime = self.runtime();
    auto& registry = runtime.Get<SingletonRegistry>();
    engine::Component* existing = registry.Find(type);
    if (existing && existing != &self) {
        runtime.DestroyImmediate(self.gameObject());
        return false;
    }
    registry.Register(type, self);
    if (surviveLoads) runtime.DontDestroyOnLoad(self.gameObject());
    return true;
}

}  // namespace detail
}  // namespace game::Misc
