#include "game/stories/story_state.h"

namespace game {

bool StoryFlag(const RecordList<bool>& list, int i) { return i >= 0 && i < int(list.size()) && list[size_t(i)]; }

bool SetStoryFlag(RecordList<bool>& list, int i, bool value) {
    if (i < 0) return false;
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
