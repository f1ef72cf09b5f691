/*
 * Hangs a catalogue of clothes on a figure and keeps them fitting while she moves. MountOn wraps a
 * built rig in a FigureMount, a set of functions for joints, orders and depths, and DressFigure
 * uses that mount to create the Player, its slot holders and a switched-off object for each item.
 * At run time JointFollower turns sleeves and bracelets with the arms, and OwnHairSwitch hides the
 * rig's own hair under a worn hair item.
 */
#include "game/dressing/outfit_rig.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/render/sprite_renderer.h"
#include "game/dressing/player.h"
#include "game/kit/character_rig.h"

namespace game {

namespace {

// Layout units in one world unit at scale 1; the figure's scale multiplies the result.
constexpr float kLayoutUnitsPerWorld = 100.f;
// place.z (at most -0.03) scaled to stay within a packed rig's step between two pieces.
constexpr float kClothesZScale = 0.03f;

// A joint that is unnamed or that the figure lacks falls back to the figure itself, so the holder
// always has a parent.
engine::GameObject* JointOf(const FigureMount& m, const std::string& name) {
    if (name.empty() || !m.joint) return m.figure;
    engine::GameObject* j = m.joint(name);
    return j ? j : m.figure;
}

// Falls back to the figure's origin where JointOf falls back to the figure, so the parent and the
// point that offsets are measured from agree.
engine::Vec2 JointPoint(const FigureMount& m, const std::string& name) {
    if (name.empty() || !m.joint || !m.joint(name) || !m.jointAt) return kFigureOrigin;
    return m.jointAt(name);
}

// Which joint a slot's holder hangs on: every layer of a slot shares one.
const char* HolderJoint(Part part) {
    switch (part) {
        case Part::头发: return "Head";
        case Part::上衣:
        case Part::套装:
        case Part::项链:
        case Part::手链: return "Upper";
        default: return "";
    }
}

}  // namespace

// Gives the piece a layer covers, a fallback sorting row, a depth offset, a joint and, for arm
// pieces, the joint to follow. Layers over the same piece share its order and are told apart by
// depth, the more negative in front: over the torso come bottom -0.01, sleeves -0.015, suit -0.02,
// top -0.03. DressFigure multiplies these by 0.03, so a top sits 0.0009 in front of the torso.
LayerPlace PlaceOf(OutfitLayer layer) {
    switch (layer) {
        case OutfitLayer::HairBack: return {"hair_back", 0, -0.01f, "Head"};
        case OutfitLayer::Bracelet: return {"hand_r", 4, -0.01f, "Upper"};
        case OutfitLayer::Shoes: return {"foot_r", 8, -0.01f, ""};
        case OutfitLayer::Bottom: return {"torso", 9, -0.01f, ""};
        case OutfitLayer::Suit: return {"torso", 9, -0.02f, "Upper"};
        case OutfitLayer::Top: return {"torso", 9, -0.03f, "Upper"};
        case OutfitLayer::Necklace: return {"neck", 10, -0.01f, "Upper"};
        case OutfitLayer::HairFront: return {"hair_front", 21, -0.01f, "Head"};
        // Behind the top's and the suit's own body, so the shoulder seam is theirs.
        case OutfitLayer::SleeveL: return {"torso", 9, -0.015f, "Upper", "ArmL"};
        case OutfitLayer::SleeveR: return {"torso", 9, -0.015f, "Upper", "ArmR"};
        case OutfitLayer::BraceletL: return {"hand_l", 3, -0.01f, "Upper", "ArmL"};
        case OutfitLayer::BraceletR: return {"hand_r", 4, -0.01f, "Upper", "ArmR"};
    }
    return {"", 0, 0, ""};
}

FigureMount MountOn(CharacterRig& rig, engine::GameObject* playerObject) {
    // Comes first because the joints, renderers and hair pieces read below belong to the built
    // rig.
    rig.Build();
    FigureMount m;
    m.figure = &rig.gameObject();
    m.playerObject = playerObject;
    m.scale = rig.scale();
    m.sortingLayer = rig.sortingLayer;
    m.baseOrder = rig.sortingOrder;
    // The functions below hold this bare pointer, so the mount must not be used after the rig is
    // gone.
    CharacterRig* r = &rig;
    m.joint = [r](const std::string& j) { return r->Joint(j); };
    // A joint's layout point: where it sits in the figure's space, back on her layout (y down).
    m.jointAt = [r](const std::string& j) {
        engine::GameObject* joint = r->Joint(j);
        if (!joint) return kFigureOrigin;
        const engine::Vec3 local = r->transform().InverseTransformPoint(joint->transform.position());
        // The inverse of the placement in DressFigure. At scale 0.5 k is 200, so a joint 0.1 to
        // the right of the figure lies 20 layout units right of the origin.
        const float k = kLayoutUnitsPerWorld / r->scale();
        return engine::Vec2{kFigureOrigin.x + local.x * k, kFigureOrigin.y - local.y * k};
    };
    m.orderOf = [r](const std::string& piece) {
        engine::SpriteRenderer* sr = r->Renderer(piece);
        // -1 tells DressFigure that the rig has no such piece, and it then uses the layer's own
        // row.
        return sr ? sr->sortingOrder : -1;
    };
    // Pieces of a packed rig are spread in depth, the first at 0 and each later one a step nearer.
    // Clothes take their depth from these values through zOf, so this has to happen before
    // DressFigure runs.
    if (rig.packed) {
        float z = 0;
        for (engine::SpriteRenderer* sr : rig.renderers()) {
            sr->transform().localPosition.z = z;
            z -= kPackedZStep;
        }
    }
    m.zOf = [r](const std::string& piece) {
        engine::GameObject* go = r->Piece(piece);
        return go ? go->transform.localPosition.z : 0.f;
    };
    for (const char* hair : {"hair_back", "hair_front"})
        if (engine::GameObject* h = r->Piece(hair)) m.ownHair.push_back(h);
    return m;
}

// The first match wins. The pointer is into the catalogue, so it lasts only while that vector is
// left unchanged.
const WardrobeItem* FindItem(const std::vector<WardrobeItem>& catalogue, const std::string& name) {
    for (const WardrobeItem& it : catalogue)
        if (it.name == name) return &it;
    return nullptr;
}

Player& DressFigure(const FigureMount& m, const std::vector<WardrobeItem>& catalogue) {
    engine::Runtime& rt = m.figure->runtime();
    engine::GameObject& carrier = m.playerObject ? *m.playerObject : *m.figure;
    Player& player = carrier.AddComponent<Player>();
    for (int i = 0; i < kBodyPartCount; ++i) {
        const Part part = Part(i);
        const std::string jointName = HolderJoint(part);
        engine::GameObject* parent = JointOf(m, jointName);
        const engine::Vec2 at = JointPoint(m, jointName);
        engine::GameObject& holder = rt.CreateObject(std::string(PartName(part)) + "Transform", &parent->transform);
        switch (part) {
            case Part::头发: player.头发Transform = &holder; break;
            case Part::上衣: player.上衣Transform = &holder; break;
            case Part::下装: player.下装Transform = &holder; break;
            case Part::鞋: player.鞋Transform = &holder; break;
            case Part::套装: player.套装Transform = &holder; break;
            case Part::项链: player.项链Transform = &holder; break;
            case Part::手链: player.手链Transform = &holder; break;
            default: break;
        }
        for (const WardrobeItem& it : catalogue) {
            if (it.part != part) continue;
            engine::GameObject& item = rt.CreateObject(it.name, &holder.transform);
            for (const OutfitPiece& piece : it.pieces) {
                const LayerPlace place = PlaceOf(piece.layer);
                // Without an art function or a sprite the piece is still created, and its anchor
                // falls back to the joint's point, which makes its offset zero.
                engine::SpriteRef sprite = m.art ? m.art(m.artFolder + "/" + piece.art) : nullptr;
                engine::GameObject& go = rt.CreateObject(piece.art, &item.transform);
                const engine::Vec2 anchor = sprite && sprite->hasAnchor ? sprite->anchor : at;
                // Just in front of the piece it covers, and in front of one another by layer (place.z),
                // by less than a packed rig's step between two of its pieces.
                const float z = (m.zOf ? m.zOf(place.above) : 0.f) + place.z * kClothesZScale;
                // Offsets run from the joint's layout point, and y is negated because the layout
                // counts downwards. With the joint at (100, 200), the anchor at (120, 150) and
                // scale 0.5, the piece goes to (0.1, 0.25).
                go.transform.localPosition = {(anchor.x - at.x) * m.scale / kLayoutUnitsPerWorld,
                                              -(anchor.y - at.y) * m.scale / kLayoutUnitsPerWorld, z};
                auto& sr = go.AddComponent<engine::SpriteRenderer>(sprite);
                if (*place.follow && m.joint)
                    if (engine::GameObject* arm = m.joint(place.follow)) {
                        auto& f = go.AddComponent<JointFollower>();
                        f.joint = arm;
                        // Must follow the placement above, since it records the piece's position
                        // as the one to turn from.
                        f.Rest();
                    }
                sr.sortingLayerName = m.sortingLayer;
                const int rigOrder = m.orderOf ? m.orderOf(place.above) : -1;
                // Sharing the covered piece's order leaves depth to decide between them. Without a
                // rig order the row is counted from the figure's base order.
                sr.sortingOrder = rigOrder >= 0 ? rigOrder : m.baseOrder + place.row;
            }
            // Items start hidden, so a newly dressed figure wears nothing until an item is
            // switched on by name.
            item.SetActive(false);
        }
    }
    auto& sw = carrier.AddComponent<OwnHairSwitch>();
    sw.player = &player;
    sw.ownHair = m.ownHair;
    // Hair items without pieces are left out, so wearing one keeps the rig's own hair visible.
    for (const WardrobeItem& it : catalogue)
        if (it.part == Part::头发 && !it.pieces.empty()) sw.hairWithPieces.push_back(it.name);
    return player;
}

JointFollower::JointFollower() { Field("joint", &joint); }

// Stores where piece and joint stand now. The two local positions are later subtracted directly,
// so both must be measured in the same space: the holder and item between them have to stay
// unmoved under the arm's parent joint.
void JointFollower::Rest() {
    if (!joint) return;
    pieceRest_ = transform().localPosition;
    jointRest_ = joint->transform.localPosition;
    rested_ = true;
}

void JointFollower::LateUpdate() {
    if (!rested_ || !joint || joint->isDestroyed()) return;
    // The pieces are drawn on her arms hanging straight (the joint at 0 degrees), whatever its rest angle.
    const float turn = joint->transform.localRotation;
    const float a = turn * engine::mathf::kPi / 180.f;
    const float c = std::cos(a), s = std::sin(a);
    // The piece's offset from the joint is rotated by the joint's angle and added to where the
    // joint is now. An offset of (0, -1) at 90 degrees becomes (1, 0). Depth keeps its rest value,
    // so layering survives the turn.
    const engine::Vec3 off = pieceRest_ - jointRest_;
    const engine::Vec3 j = joint->transform.localPosition;
    transform().localPosition = {j.x + off.x * c - off.y * s, j.y + off.x * s + off.y * c, pieceRest_.z};
    transform().localRotation = turn;
}

OwnHairSwitch::OwnHairSwitch() {
    Field("player", &player);
}

void OwnHairSwitch::LateUpdate() { Apply(); }

void OwnHairSwitch::Apply() {
    // Work is done only when the hair's name changes, so edits to ownHair or hairWithPieces take
    // effect at the next change of hair.
    if (!player || player->头发 == applied_) return;
    applied_ = player->头发;
    // A name that is not in the list, such as a hair item without pieces, brings her own hair
    // back.
    const bool covered =
        std::find(hairWithPieces.begin(), hairWithPieces.end(), applied_) != hairWithPieces.end();
    for (engine::GameObject* h : ownHair)
        if (h) h->SetActive(!covered);
}

}  // namespace game
