/*
 * Maps the type names found in a scene description to the story behaviours, each registered under
 * its own class name.
 */
#include "game/stories/component_types.h"

#include "engine/scenefile/scene_file.h"
#include "game/stories/stories.h"

namespace game {

void RegisterStoriesTypes(engine::ComponentFactory& f) {
    f.Register<Book>("Book");
    f.Register<StoryBubble>("StoryBubble");
    f.Register<StoryBubbleManager>("StoryBubbleManager");
    f.Register<StoryManager>("StoryManager");
    f.Register<StoryPage>("StoryPage");
}

}  // namespace game
