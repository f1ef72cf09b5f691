// Registers the wardrobe's behaviours (the hand, the nail design buttons and the delete buttons, the
// dragged item) with a scene description's factory.
#pragma once

namespace engine {
class ComponentFactory;
}

namespace game {
void RegisterDressingTypes(engine::ComponentFactory& factory);
}
