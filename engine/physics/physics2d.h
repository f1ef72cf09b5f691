// Free query functions over the current runtime's PhysicsWorld, in the form game code calls them:
//
//   RaycastHit2D hit = Physics2D::Raycast(worldPoint, {0, 0});          // what is under the finger
//   if (hit && hit.collider == p2d) ...
//   Physics2D::Raycast(worldPoint, {0, 0}, 15, 1 << 8);                  // layer 8 only
#pragma once

#include <vector>

#include "engine/physics/world.h"

namespace engine::Physics2D {

PhysicsWorld& World();

RaycastHit2D Raycast(Vec2 origin, Vec2 direction, float distance = PhysicsWorld::kInfinity,
                     int layerMask = Layers::kDefaultRaycastLayers, float minDepth = -PhysicsWorld::kInfinity,
                     float maxDepth = PhysicsWorld::kInfinity);
std::vector<RaycastHit2D> RaycastAll(Vec2 origin, Vec2 direction, float distance = PhysicsWorld::kInfinity,
                                     int layerMask = Layers::kDefaultRaycastLayers);
Collider2DBase* OverlapPoint(Vec2 point, int layerMask = Layers::kDefaultRaycastLayers);
std::vector<Collider2DBase*> OverlapPointAll(Vec2 point, int layerMask = Layers::kDefaultRaycastLayers);
void SyncTransforms();

}  // namespace engine::Physics2D
