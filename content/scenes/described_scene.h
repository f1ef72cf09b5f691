// Scenes built from their description: content/scenes/<file>.json (the format: content/README.md).
// DescribedSceneDef gives the build list a scene whose prepare step reads the description and rasterizes
// the art folders it names (on the loading worker), and whose build makes its objects with the engine's
// scene builder, using the shared presets of content/scenes/presets.json and the pieces below.
//
// Pieces (an entry {"piece": NAME, ...} in "objects"), the screens every scene builds the same way:
//   "camera"        the fitted main camera; "background": [r, g, b, a] beyond the scene's art
//   "fade"          the fade view "Custom"/"Fade"; "target": the scene index its fade-out loads (0)
//   "topBar"        the top bar "General"/"General" and the popups it opens ("Setting", "AddDia")
//   "albumPopup"    the hub's popup "Photo album"
//   "levelScreens"  a step level's screens: nextButton, restartButton, backButton on the level canvas,
//                   the reward coin "coin" flying to the top bar, the record view "Record" with
//                   CaptureImage, and the popup "End"
//   "recordView"    the record view "Record" with CaptureImage alone; "hint": its line of text
//   "costPopup"     the popup "Cost" of the wardrobe scenes
//   "outfit"        the girl dressed from the record: "rig" (the object of her CharacterRig), "player" (the
//                   object that takes the Player and its slot holders; the scene prepares wardrobe@<framing>)
#pragma once

#include <string>

#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/scenefile/scene_file.h"

namespace content {

// `file` is the description's name under content/scenes ("bath.json"); `name` the scene's build-list name.
engine::SceneDef DescribedSceneDef(const std::string& name, const std::string& file);

// The folder that holds the descriptions (beside the art folder the art cache reads).
std::string SceneFolder(engine::Runtime& runtime);

// The factory of `runtime` with every game module's component types and content's pieces registered.
engine::ComponentFactory& SceneFactory(engine::Runtime& runtime);

// The shared presets (content/scenes/presets.json in `folder`); empty when the file is missing.
engine::OrderedJson LoadPresets(const std::string& folder);

// Builds a parsed description into the scene being built and returns what it warned about; without
// `presets`, the shared presets are read first (the loading worker reads them beside the description).
engine::BuildReport BuildDescribed(engine::Runtime& runtime, engine::Scene& scene, const engine::OrderedJson& description,
                                   const engine::OrderedJson& presets);
engine::BuildReport BuildDescribed(engine::Runtime& runtime, engine::Scene& scene, const engine::OrderedJson& description);

}  // namespace content
