// Public face of engine/physics: include this.
#pragma once

#include "engine/physics/collider.h"
#include "engine/physics/layers.h"
#include "engine/physics/physics2d.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/shape.h"
#include "engine/physics/world.h"
