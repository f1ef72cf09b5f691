// Mask: the face mask. It waits at startPositon; a press that lands on its own collider (nothing in
// front of it) flies it to targetPosition while it scales to targetScale, both over 1 s. On arrival
// (MoveCallBack) it is marked moved and its wrinkles layer (面膜褶皱) is shown with every wrinkle on.
// A second tap during the flight starts a second pair of tweens from where the mask is; each arrival runs
// MoveCallBack. RecordTarget / StartTarget capture the scene's four vectors from the current placement.
#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/math.h"

namespace engine {
class PolygonCollider2D;
}

namespace game {

class Mask : public engine::Behaviour {
public:
    engine::Vec3 targetPosition{};
    engine::Vec3 targetScale{1, 1, 1};
    engine::Vec3 startPositon{};
    engine::Vec3 startScale{1, 1, 1};
    bool isMoved = false;
    engine::PolygonCollider2D* p2d = nullptr;
    engine::GameObject* 面膜褶皱 = nullptr;
    engine::GameObject* 美容仪 = nullptr;

    static constexpr float kFlightSeconds = 1.f;

    Mask();
    const char* TypeName() const override { return "Mask"; }
    void Start() override;
    void Update() override;

    void MoveCallBack();
    void RecordTarget();
    void StartTarget();
};

}  // namespace game
