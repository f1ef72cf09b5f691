// Registers the nail salon's behaviours with a scene description's factory.
#pragma once

namespace engine {
class ComponentFactory;
}

namespace game {
void RegisterManicureTypes(engine::ComponentFactory& factory);
}
