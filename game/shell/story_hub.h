// The hub's side of the stories: the story bubbles that float over the town, their manager, and the book
// that ends the story teaching and opens the album.
//
//   - StoryBubbleManager, when the hub starts: bubble i (1..4) becomes due at every five finished levels
//     (i <= count / 5) and is saved so; each bubble that is due and not yet opened is switched on.
//   - StoryBubble: a tap on its tap area (while the hub takes taps) marks a story opened, remembers it as
//     the current story and loads the story viewer (scene 6) at once.
//   - Book: a tap on it ends the story teaching (first tap: isteachStory, saved, teaching canvas off) and
//     opens the popup "Photo album" when this build has one.
// The current story lives in the process state, so the viewer reads it after the hub has ended.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/render/sprite.h"

namespace engine {
class PolygonCollider2D;
}

namespace game {

// A story: its pictures, in the order shown (at least one).
struct Story {
    std::string name;
    std::vector<engine::SpriteRef> SpriteList;
};

using StoryRef = std::shared_ptr<const Story>;

class StoryBubbleManager : public engine::Behaviour {
public:
    static constexpr int kStoryScene = 6;

    std::vector<engine::GameObject*> BubbleList;  // by story index 0..4
    std::shared_ptr<const Story> currentStory;    // the scene may give one

    static StoryBubbleManager* instance();
    // The story the viewer is to show (kept after the hub has ended); null when none was chosen.
    static std::shared_ptr<const Story> CurrentStory();
    static void SetCurrentStory(std::shared_ptr<const Story> story);

    StoryBubbleManager();
    const char* TypeName() const override { return "StoryBubbleManager"; }
    void Awake() override;
    void Start() override;
};

class StoryBubble : public engine::Behaviour {
public:
    StoryRef Story;
    engine::PolygonCollider2D* p2d = nullptr;
    int index = 0;

    StoryBubble();
    const char* TypeName() const override { return "StoryBubble"; }
    void Update() override;
};

class Book : public engine::Behaviour {
public:
    engine::PolygonCollider2D* p2d = nullptr;

    Book();
    const char* TypeName() const override { return "Book"; }
    void Update() override;
};

}  // namespace game
