// Registers the make-up's behaviours (its controller, painting tools, picture loader, teach hand) with a
// scene description's factory.
#pragma once

namespace engine {
class ComponentFactory;
}

namespace game {
void RegisterMakeUpTypes(engine::ComponentFactory& factory);
}
