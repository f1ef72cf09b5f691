// Story: one picture story, as the hub's bubbles, the album and the viewer share it. Its pictures are art
// names ("story/bath_day_0"), in the order shown; the viewer rasterizes them one page ahead of showing
// (they are full-screen pictures, too big to hold a whole story of at once). A story has at least one
// picture.
//
// StoryCatalog reads the game's stories from a JSON file (content/stories/stories.json):
//   {"stories": [{"name": "Story0", "title": "Bath day", "pictures": ["story/bath_day_0", ...]}, ...]}
// Names are unique; every story has one to twelve pictures. A file that breaks these rules is refused as a
// whole with a message naming the fault (a half-read list would give the bubbles the wrong stories).
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace game {

struct Story {
    std::string name;                     // "Story0" ...: what automation shows for a reference
    std::string title;                    // shown on the album's entry
    std::vector<std::string> SpriteList;  // the pictures' art names, in the order shown
};

using StoryRef = std::shared_ptr<const Story>;

struct StoryCatalog {
    std::vector<StoryRef> stories;

    // The story of that name, or null.
    StoryRef Find(const std::string& name) const;
    // The story at index i (the save record's story lists count from 0), or null.
    StoryRef At(int i) const;

    // Parses the catalogue text; false with *error (nothing kept) when it is not a valid catalogue.
    static bool Parse(const std::string& text, StoryCatalog& out, std::string* error);
    // Reads `path`; a missing or invalid file gives an empty catalogue and a warning naming the fault.
    static StoryCatalog Load(const std::string& path);
};

}  // namespace game
