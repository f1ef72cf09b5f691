// Public face of engine/ui: include this. Canvases and their scaler, rect transforms, images, texts,
// buttons, toggles, progress bars, scroll lists, views and popups, and the UiManager service that shows
// them and dispatches the pointer. See README.md for the rules.
#pragma once

#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/panel.h"
#include "engine/ui/progress_bar.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_list.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_build.h"
#include "engine/ui/ui_event.h"
#include "engine/ui/ui_manager.h"
