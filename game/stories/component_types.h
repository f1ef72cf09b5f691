// Registers the stories' behaviours (the hub's story bubbles and book, the story viewer) with a scene
// description's factory.
#pragma once

namespace engine {
class ComponentFactory;
}

namespace game {
void RegisterStoriesTypes(engine::ComponentFactory& factory);
}
