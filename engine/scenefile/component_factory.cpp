// The component factory: type names to component makers, piece names to builders. The engine's own
// components are registered by the constructor (engine_types.cpp); game modules add theirs.
#include "engine/scenefile/scene_file.h"

namespace engine {

void RegisterEngineTypes(ComponentFactory& factory);  // engine_types.cpp

ComponentFactory::ComponentFactory(Runtime&) { RegisterEngineTypes(*this); }

ComponentType& ComponentFactory::Register(ComponentType type) {
    const std::string name = type.name;
    ComponentType& slot = types_[name];
    slot = std::move(type);
    return slot;
}

void ComponentFactory::RegisterPiece(const std::string& name, PieceBuilder builder) { pieces_[name] = std::move(builder); }

const ComponentType* ComponentFactory::Find(const std::string& name) const {
    auto it = types_.find(name);
    return it == types_.end() ? nullptr : &it->second;
}

const PieceBuilder* ComponentFactory::FindPiece(const std::string& name) const {
    auto it = pieces_.find(name);
    return it == pieces_.end() ? nullptr : &it->second;
}

}  // namespace engine
