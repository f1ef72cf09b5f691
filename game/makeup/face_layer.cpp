/*
 * Attaches a make-up layer to the girl's rig once, in Start: it finds the piece to cover, joins
 * that piece's parent, then copies its depth and sorting. The rig's pieces must exist by then, or
 * the layer stays where the scene put it.
 */
#include "game/makeup/face_layer.h"

#include "engine/core/log.h"
#include "engine/render/sprite_renderer.h"
#include "game/kit/character_rig.h"

namespace game {

FaceLayer::FaceLayer() {
    Field("girl", &girl);
    Field("over", &over);
}

void FaceLayer::Start() {
    engine::GameObject* piece = girl ? girl->Piece(over) : nullptr;
    if (!piece) {
        engine::Log::Warning("makeup", "FaceLayer '" + gameObject().name + "': the girl has no piece \"" + over + "\"");
        return;
    }
    transform().SetParent(piece->transform.parent(), true);
    engine::Vec3 p = transform().position();
    // Smaller z is nearer the camera: a piece at 0 puts the layer at -0.001.
    p.z = piece->transform.position().z - kNearer;
    transform().SetPosition(p);
    auto* mine = gameObject().GetComponent<engine::SpriteRenderer>();
    auto* theirs = piece->GetComponent<engine::SpriteRenderer>();
    // A layer without a sprite renderer keeps its own sorting.
    if (mine && theirs) {
        mine->sortingLayerName = theirs->sortingLayerName;
        mine->sortingOrder = theirs->sortingOrder;
    }
}

}  // namespace game
