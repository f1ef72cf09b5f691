// The album: the hub's popup "Photo album" (AlbumManager on its root) and its entries (PhotoButton).
//
//   AlbumManager, when the popup starts: blocks the hub's taps while it exists, wires Load and back, and
//     is the album's instance() (already from Awake: the entries ask for it as they start).
//     Load: with a current story chosen in this visit of the hub, lifts the block and loads the story
//     viewer (scene 6) at once; with none, nothing happens. back: lifts the block and closes the popup.
//     Destroyed (closed, or the hub left): the block it held is lifted.
//   PhotoButton, when it starts: an entry whose story has not been opened from its bubble stays covered
//     and inert (its button's behaviour switched off); an opened one shows its picture, uncovered, and
//     selects its story when tapped: every background back to white, its own cyan.
//   ResetBackGround: every entry's background opaque white (the highlight cleared). ResetSptire: every
//     entry's picture the empty one (for the popup's own controls; the game does not call it).
// The album never changes the save record.
#pragma once

#include <vector>

#include "engine/core/behaviour.h"
#include "engine/render/sprite.h"
#include "game/stories/story.h"

namespace engine {
class Button;
class UiImage;
}  // namespace engine

namespace game {

class AlbumManager : public engine::Behaviour {
public:
    static constexpr int kStoryScene = 6;

    engine::Button* Load = nullptr;
    engine::Button* back = nullptr;
    std::vector<engine::UiImage*> storySptiteList;
    std::vector<engine::UiImage*> backGoroundSoriteList;
    engine::SpriteRef nullSptite;

    // The open album, or null.
    static AlbumManager* instance();

    AlbumManager();
    const char* TypeName() const override { return "AlbumManager"; }
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void ResetBackGround();
    void ResetSptire();
    void OnLoad();
    void OnBack();

private:
    void LiftBlock();
    bool holding_ = false;
    bool leaving_ = false;
};

class PhotoButton : public engine::Behaviour {
public:
    int index = 0;
    engine::SpriteRef sprite;
    engine::Button* Button = nullptr;
    StoryRef story;
    engine::UiImage* StoryiImage = nullptr;
    engine::UiImage* Background = nullptr;
    engine::GameObject* HiddenItem = nullptr;

    PhotoButton();
    const char* TypeName() const override { return "PhotoButton"; }
    void Start() override;

    void OnSelect();
    bool isAvailable() const { return available_; }

private:
    bool available_ = false;
};

}  // namespace game
