// The bath's former hand-written builder, for the side-by-side benchmark only.
#pragma once

#include "engine/core/scene.h"

namespace content {
engine::SceneDef HandWrittenBathDef();
}  // namespace content
