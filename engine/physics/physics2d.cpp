// Free query functions (see physics2d.h).
#include "engine/physics/physics2d.h"

namespace engine::Physics2D {

// Forwards each query to the PhysicsWorld of the current runtime, adding no state or checks of its
// own. World() looks that world up again on each call, so a query follows whichever runtime is
// current at that moment.
PhysicsWorld& World() { return Runtime::Current().Get<PhysicsWorld>(); }

RaycastHit2D Raycast(Vec2 origin, Vec2 direction, float distance, int layerMask, float minDepth, float maxDepth) {
    return World().Raycast(origin, direction, distance, layerMask, minDepth, maxDepth);
}

std::vector<RaycastHit2D> RaycastAll(Vec2 origin, Vec2 direction, float distance, int layerMask) {
    return World().RaycastAll(origin, direction, distance, layerMask);
}

Collider2DBase* OverlapPoint(Vec2 point, int layerMask) { return World().OverlapPoint(point, layerMask); }

std::vector<Collider2DBase*> OverlapPointAll(Vec2 point, int layerMask) {
    return World().OverlapPointAll(point, layerMask);
}

void SyncTransforms() { World().SyncTransforms(); }

}  // namespace engine::Physics2D
