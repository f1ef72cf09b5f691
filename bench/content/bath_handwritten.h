// The bath's former hand-written builder, for the side-by-side build benchmark only.
#pragma once

#include "engine/core/scene.h"

namespace content {
engine::SceneDef HandWrittenBathDef();
}
