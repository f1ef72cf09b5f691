/*
 * Creates the camera in the current runtime; orthographic size is half the view's height, so 9.6
 * covers 19.2 units.
 */
#include "content/scenes/scene_helpers.h"

#include "engine/core/runtime.h"

namespace content {

engine::Camera& AddMainCamera() {
    engine::GameObject& go = engine::Runtime::Current().CreateObject("Main Camera");
    go.tag = "MainCamera";
    go.transform.localPosition = {0, 0, -10};
    engine::Camera& cam = go.AddComponent<engine::Camera>();
    cam.orthographicSize = 9.6f;
    return cam;
}

}  // namespace content
