// OutfitReaction: the girl is pleased with a new item. Each time her Player dresses her she does a little
// twirl (a hop while her figure turns round once: squeezed to its edge and back, twice) and shows a
// pleased face for a moment. A new dressing
// during a twirl starts it again from her resting pose, so quick drops never leave her squeezed or
// floating. Rest() puts her back at once (the photograph calls it before it moves her). The face is her
// rig's (`rig`): a smile with happy eyes for pleasedSeconds.
#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/math.h"

namespace game {

class CharacterRig;
class Player;

class OutfitReaction : public engine::Behaviour {
public:
    Player* player = nullptr;
    CharacterRig* rig = nullptr;
    float twirlSeconds = 0.5f;
    float hopHeight = 0.25f;
    float pleasedSeconds = 1.4f;

    OutfitReaction();
    const char* TypeName() const override { return "OutfitReaction"; }
    void Start() override;

    void React();
    void Rest();
    int reactions() const { return reactions_; }
    bool twirling() const;

private:
    engine::Vec3 restPosition_{}, restScale_{1, 1, 1};
    bool resting_ = true;
    int reactions_ = 0;
};

}  // namespace game
