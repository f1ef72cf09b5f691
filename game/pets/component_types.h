// Registers the pet yard's behaviours with a scene description's factory.
#pragma once

namespace engine {
class ComponentFactory;
}

namespace game {
void RegisterPetTypes(engine::ComponentFactory& factory);
}
