/*
 * Passes the object and its fields to the UiManager once, in Awake, so they must be set by then.
 */
#include "game/kit/view_root.h"

#include "engine/core/log.h"
#include "engine/ui/ui.h"

namespace game {

ViewRoot::ViewRoot() {
    Field("category", &category);
    Field("view", &view);
    Field("shown", &shown);
    Field("hideDuration", &hideDuration);
}

void ViewRoot::Awake() {
    // Without a name nothing could ask for the view, so it stays unregistered.
    if (view.empty()) {
        engine::Log::Warning("kit", "ViewRoot on '" + gameObject().name + "' names no view");
        return;
    }
    engine::View& v = runtime().Get<engine::UiManager>().RegisterView(gameObject(), category, view, shown);
    v.hideDuration = hideDuration;
}

}  // namespace game
