// Small pieces every scene builder needs, so each scene file states only what is its own.
#pragma once

#include "engine/core/camera.h"
#include "engine/core/object.h"

namespace content {

// The scene's main camera as the scenes are authored: orthographic size 9.6 (1080 x 1920 at 100 pixels
// per unit), at z -10, tagged "MainCamera" so Camera::main() and automation's screen points find it.
engine::Camera& AddMainCamera();

}  // namespace content
