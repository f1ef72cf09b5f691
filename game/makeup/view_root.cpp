/*
 * Hands its own object to the UiManager under the category, name and shown flag set in its fields;
 * with an empty view name it only logs a warning.
 */
#include "game/makeup/view_root.h"

#include "engine/core/log.h"
#include "engine/ui/ui.h"

namespace game {

ViewRoot::ViewRoot() {
    Field("category", &category);
    Field("view", &view);
    Field("shown", &shown);
}

void ViewRoot::Awake() {
    if (view.empty()) {
        engine::Log::Warning("makeup", "ViewRoot on '" + gameObject().name + "' names no view");
        return;
    }
    runtime().Get<engine::UiManager>().RegisterView(gameObject(), category, view, shown);
}

}  // namespace game
