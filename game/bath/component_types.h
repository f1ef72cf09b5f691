// Registers the bath's behaviours (its controller and tools) with a scene description's factory.
#pragma once

namespace engine {
class ComponentFactory;
}

namespace game {
void RegisterBathTypes(engine::ComponentFactory& factory);
}
