// What the stories keep for the life of the process (a service of the engine runtime, so a test or an
// automation `restart` starts fresh): the hub's bubble manager and the story it chose, which the viewer
// reads after the hub has ended, the open album, and the catalogue of stories.
//
// Also the reading and writing of the save record's story lists. A record may hold lists shorter than
// the indices the bubbles use (an old or edited save): a missing entry reads as false, and writing one
// grows the list with false entries up to it, instead of indexing past its end or dropping the write.
#pragma once

#include <optional>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "game/state/game_data.h"
#include "game/stories/story.h"

namespace game {

class StoryBubbleManager;
class AlbumManager;

class StoriesState : public engine::Service {
public:
    explicit StoriesState(engine::Runtime&) {}
    static StoriesState& S() { return engine::Runtime::Current().Get<StoriesState>(); }

    engine::Ref<StoryBubbleManager> manager;
    StoryRef currentStory;
    engine::Ref<AlbumManager> album;

    // The game's stories (content/stories/stories.json of the installed content), read on first use; a
    // test may set its own. A bubble or album entry that names no story takes the one at its index.
    const StoryCatalog& Catalog();
    void SetCatalog(StoryCatalog catalog);

private:
    std::optional<StoryCatalog> catalog_;
};

// Entry i of a story list; false when the list is shorter (or i negative).
bool StoryFlag(const RecordList<bool>& list, int i);
// Sets entry i (i >= 0), growing the list with false entries when it is shorter. Returns whether the
// list changed.
bool SetStoryFlag(RecordList<bool>& list, int i, bool value = true);

}  // namespace game
