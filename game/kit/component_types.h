// Registers the kit's behaviours (tools, coin, pulse, end popup) with a scene description's factory.
#pragma once

namespace engine {
class ComponentFactory;
}

namespace game {
void RegisterKitTypes(engine::ComponentFactory& factory);
}
