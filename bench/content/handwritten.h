// The bath's and the hub's former hand-written builders, for the side-by-side benchmarks only.
#pragma once

#include "engine/core/scene.h"

namespace content {
engine::SceneDef HandWrittenBathDef();
engine::SceneDef HandWrittenHubDef();
}  // namespace content
