// Registers the small scene behaviours with a scene description's component factory.
#pragma once

namespace engine {
class ComponentFactory;
}

namespace game {
void RegisterBehaviourTypes(engine::ComponentFactory& factory);
}
