// Scenes whose level is not built yet: each is entered and left like a real one (its fade object with
// target 0, music, the top bar and its popups) and shows a themed room with a sign and a back button
// that fades back to the hub.
#pragma once

#include <memory>
#include <string>

#include "engine/core/scene.h"

namespace content {

struct PlaceholderDef {
    std::string sceneName;  // as the build list names it
    std::string title;      // the sign's text
    std::string art;        // "rooms/<name>"
    std::string music;      // a sound of "BG"
    bool showTopBar = true;
};

engine::SceneDef PlaceholderSceneDef(PlaceholderDef def);

}  // namespace content
