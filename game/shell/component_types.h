// Registers the shell's behaviours (hub, fades, screen fitting, top bar hooks) with a scene
// description's component factory.
#pragma once

namespace engine {
class ComponentFactory;
}

namespace game {
void RegisterShellTypes(engine::ComponentFactory& factory);
}
