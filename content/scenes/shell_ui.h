// The pieces of the application shell that every scene builds the same way: the fade view
// "Custom"/"Fade" with its FadeInOut, the top bar "General"/"General" with its coin counter and buttons,
// the popups it opens ("Setting", "AddDia"), a back button, and the art folders a scene prepares.
//
// Canvas order, back to front: scene UI 5, top bar 10, teaching 40, loading 60, popups 100, fade 1000
// (the fade covers everything, popups included, and takes the touches meant for what it hides).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/scene.h"

namespace engine {
class ArtSet;
class Button;
class Camera;
class Popup;
}  // namespace engine

namespace game {
class FadeInOut;
}

namespace content::shell {

constexpr int kSceneUiOrder = 5;
constexpr int kTopBarOrder = 10;
constexpr int kTeachOrder = 40;
constexpr int kLoadingOrder = 60;
constexpr int kFadeOrder = 1000;

// What a scene's prepare step rasterized (on the loading worker), adopted by its build.
struct PreparedArt {
    std::vector<std::shared_ptr<engine::ArtSet>> sets;
};
std::shared_ptr<void> PrepareArt(const engine::SceneLoadContext& ctx, const std::vector<std::string>& folders);
void AdoptArt(engine::Scene& scene, const std::shared_ptr<void>& prepared);

// The fade view of a scene: a full-screen black image on its own canvas, whose fade-out loads `target`.
game::FadeInOut& BuildFadeView(int target);

// The top bar, hidden until a controller shows it. Returns its root.
engine::GameObject& BuildTopBar();

// A popup's panel: a nine-sliced card of `size` with a title ribbon; and its close button at the top right.
engine::GameObject& PopupPanel(engine::GameObject& root, const std::string& title, engine::Vec2 size);
void AddCloseButton(engine::GameObject& panel, engine::Popup& popup);

// Registers the popups the top bar opens, in the scene being built.
void RegisterTopBarPopups();

// A round "back home" button at the lower left of a canvas.
engine::Button& BuildBackButton(engine::Transform& canvas, const std::string& name = "backButton");

// The main camera, fitted so the authored 10.8 x 19.2 units stay visible on any portrait screen: taller
// screens keep the authored width (and see more sky and ground), wider ones keep the authored height.
engine::Camera& AddFittedCamera();

}  // namespace content::shell
