// The hub's story bubbles and their manager.
//
//   - StoryBubbleManager, when the hub starts: publishes itself as instance(); bubble i (1..4) becomes due
//     at every five finished levels (i <= count / 5) and is saved so; each bubble that is due and not yet
//     opened is switched on (the others keep the state the scene gave them).
//   - StoryBubble, on the frame the pointer goes down on its tap area while the hub takes taps: sets
//     firstStory, makes its story the current one, marks it opened (saved) and loads the story viewer
//     (scene 6) at once, without a fade. A bubble with no story of its own opens the catalogue's story at
//     its index; one with no story at all (a broken catalogue) does nothing.
// The current story lives in StoriesState, so the viewer reads it after the hub has ended. Every hub
// starts with no current story unless its scene gives the manager one.
#pragma once

#include <vector>

#include "engine/core/behaviour.h"
#include "game/stories/story.h"

namespace engine {
class PolygonCollider2D;
}

namespace game {

class StoryBubbleManager : public engine::Behaviour {
public:
    static constexpr int kStoryScene = 6;
    static constexpr int kBubbles = 5;

    std::vector<engine::GameObject*> BubbleList;  // by story index 0..4
    StoryRef currentStory;                        // the scene may give one

    // The manager of the running hub (null once it has ended).
    static StoryBubbleManager* instance();
    // The story the viewer is to show, kept after the hub has ended; null when none was chosen.
    static StoryRef CurrentStory();
    static void SetCurrentStory(StoryRef story);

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
    void Start() override;  // without a story of its own: the catalogue's story at `index`
    void Update() override;
};

// The collider under this frame's press (main camera, zero-length ray, default layers); null without one.
engine::Collider2DBase* PressedHubCollider();

}  // namespace game
