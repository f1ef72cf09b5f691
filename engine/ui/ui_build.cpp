// Builder helpers (see ui_build.h).
#include "engine/ui/ui_build.h"

#include "engine/ui/rect_transform.h"

namespace engine {

// Creates objects that carry a RectTransform and assembles canvases from them. CreateCanvas gets
// its object from CreateUiObject and adds the other parts between BeginBuild and EndBuild.
GameObject& CreateUiObject(Runtime& runtime, std::string name, Transform* parent) {
    GameObject& go = runtime.CreateObject(std::move(name), parent);
    go.AddComponent<RectTransform>();
    return go;
}

GameObject& CreateCanvas(Runtime& runtime, std::string name, int sortingOrder, Transform* parent, ScreenMatchMode mode,
                         float match) {
    runtime.BeginBuild();  // the canvas awakes with its scaler in place
    GameObject& go = CreateUiObject(runtime, std::move(name), parent);
    CanvasScaler& scaler = go.AddComponent<CanvasScaler>();
    scaler.referenceResolution = {1080, 1920};
    scaler.screenMatchMode = mode;
    scaler.matchWidthOrHeight = match;
    Canvas& canvas = go.AddComponent<Canvas>();
    canvas.sortingOrder = sortingOrder;
    go.AddComponent<GraphicRaycaster>();
    // Bind comes after the scaler and raycaster were added, and before EndBuild lets the canvas
    // awake.
    canvas.Bind();
    runtime.EndBuild();
    return go;
}

}  // namespace engine
