// Public face of game/stories: picture stories, the hub's story bubbles and book, the story viewer and the
// album popup.
#pragma once

#include "game/stories/album.h"
#include "game/stories/book.h"
#include "game/stories/story.h"
#include "game/stories/story_bubble.h"
#include "game/stories/story_manager.h"
#include "game/stories/story_page.h"
#include "game/stories/story_pictures.h"
#include "game/stories/story_state.h"
