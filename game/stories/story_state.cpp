/*
 * Loads the story catalogue on first request, keeps it until it is replaced, and gives
 * bounds-checked access to the save record's flag lists.
 */
#include "game/stories/story_state.h"

#include "game/state/process.h"

namespace game {

const StoryCatalog& StoriesState::Catalog() {
    if (!catalog_) {
        // With no installed process, or an empty assets path, an empty catalogue is stored and the
        // file is not tried again.
        const std::string root = Process::IsInstalled() ? Process::Current().platform().streamingAssets : "";
        catalog_ = root.empty() ? StoryCatalog{} : StoryCatalog::Load(root + "/stories/stories.json");
    }
    return *catalog_;
}

void StoriesState::SetCatalog(StoryCatalog catalog) { catalog_ = std::move(catalog); }

bool StoryFlag(const RecordList<bool>& list, int i) { return i >= 0 && i < int(list.size()) && list[size_t(i)]; }

bool SetStoryFlag(RecordList<bool>& list, int i, bool value) {
    if (i < 0) return false;
    // Growing counts as a change even when value is false: writing entry 4 of a two-entry list
    // makes five entries.
    if (i >= int(list.size())) {
        list.resize(size_t(i) + 1, false);
        list.absent = false;
        list[size_t(i)] = value;
        return true;
    }
    if (list[size_t(i)] == value) return false;
    list[size_t(i)] = value;
    return true;
}

}  // namespace game
