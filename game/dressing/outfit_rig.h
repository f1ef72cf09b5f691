// Dressing the girl's figure from the save record, in every scene that shows her body.
//
// The wardrobe's items are drawn on the girl's layout (content/art/character/README.md: 1000 x 1500, y
// down, her origin between the soles at (500, 1364)), each piece an anchored SVG, so a piece put at its
// anchor at the figure's framing lands where it was drawn, on any scene's framing. DressFigure gives a
// figure the seven slot holders (the Player's 头发Transform ... 手链Transform), one child per wardrobe item
// named after it, holding its pieces; every item starts off, and the Player's start (Initclothes) shows
// what the record names. So a scene that shows her body calls DressFigure once while it builds her, and
// she wears what she last chose in the boutique.
//
// Where the pieces go. Each layer hangs on the joint that carries it, so it moves with her (hair with the
// head, tops with the breathing upper body) and sorts at the order of one of her rig's pieces, just in
// front of it (a slightly smaller z):
//   hair behind her over "hair_back" ("Head"), bracelets over "hand_r" ("Upper"), shoes over "foot_r",
//   bottoms, suits and tops over "torso" (in that order; "Upper" for suits and tops), necklaces over
//   "neck" ("Upper"), hair over her face over "hair_front" ("Head"). The mount tells each piece's order;
//   without it the rig's own rows are assumed from the backmost order on.
// Sleeves and bracelets follow her arms: they sit in their slot's holder (so the slot switches them with
// the rest of the item) and a JointFollower turns them with the arm's joint about its shoulder, so a
// waving or resting arm keeps its sleeve and its bracelet.
// Her own hair is the item "初始头发", which has no pieces: the rig's own hair shows while she wears it or
// no hair item at all, and hides while another hair item is worn (OwnHairSwitch).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/math.h"
#include "engine/render/sprite.h"
#include "game/dressing/my_enum.h"

namespace engine {
class GameObject;
}

namespace game {

class CharacterRig;
class Player;

enum class OutfitLayer {
    HairBack, Bracelet, Shoes, Bottom, Suit, Top, Necklace, HairFront,
    SleeveL, SleeveR, BraceletL, BraceletR,  // pieces that follow an arm
};

struct OutfitPiece {
    std::string art;  // the file's name in the wardrobe's art folder ("top_tee")
    OutfitLayer layer = OutfitLayer::Top;
};

// One item of the wardrobe: its name (the object name, the record's text, the unlockList entry), its slot,
// its pieces, its button picture, and how it is unlocked (owned from the start when in a fresh unlockList).
struct WardrobeItem {
    std::string name;
    Part part = Part::上衣;
    std::vector<OutfitPiece> pieces;
    std::string icon;
    int32_t cost = 0;
    bool video = false;
};

struct LayerPlace {
    const char* above;  // the rig piece it sorts in front of
    int row;            // that piece's row when the mount cannot say (orders above the backmost)
    float z;            // in front of that piece
    const char* joint;  // "" for the figure itself
    const char* follow = "";  // an arm the piece turns with ("ArmL", "ArmR"), inside its holder's joint
};
LayerPlace PlaceOf(OutfitLayer layer);

// How a scene's figure takes the pieces.
struct FigureMount {
    engine::GameObject* figure = nullptr;  // stands on the layout origin (500, 1364)
    engine::GameObject* playerObject = nullptr;  // carries the Player (null: the figure)
    float scale = 1;                       // framing / 100
    std::string artFolder;                 // "dressing@100": the wardrobe's art at the figure's framing
    std::string sortingLayer = "Default";
    int baseOrder = 0;                     // the figure's backmost order
    // A joint of the figure and its layout point; an unknown joint (or no function) is the figure itself.
    std::function<engine::GameObject*(const std::string&)> joint;
    std::function<engine::Vec2(const std::string&)> jointAt;
    std::function<int(const std::string&)> orderOf;             // a rig piece's sorting order (optional)
    std::function<float(const std::string&)> zOf;               // a rig piece's z in its joint (optional)
    std::function<engine::SpriteRef(const std::string&)> art;  // "folder/name" -> sprite
    std::vector<engine::GameObject*> ownHair;                  // the rig's hair pieces
};

constexpr engine::Vec2 kFigureOrigin{500, 1364};
constexpr const char* kOwnHair = "初始头发";

// Adds a Player (to mount.playerObject, else the figure) with its holders and items on the figure, and
// returns it. Call it while the scene builds.
Player& DressFigure(const FigureMount& mount, const std::vector<WardrobeItem>& catalogue);

// The mount of a CharacterRig of the girl: its joints, their layout points, its pieces' orders, its hair.
// The Player goes on `playerObject` (null: the rig's object). A packed rig (every piece at one order,
// drawn in creation order) gets its pieces' z stepped in that same order, so the clothes can sort between
// them exactly as between the orders of an unpacked rig; it looks the same.
constexpr float kPackedZStep = 0.001f;
FigureMount MountOn(CharacterRig& rig, engine::GameObject* playerObject = nullptr);

// The item of `name` in the catalogue, or null.
const WardrobeItem* FindItem(const std::vector<WardrobeItem>& catalogue, const std::string& name);

// Keeps a piece on a joint that shares the piece's parent space: the piece turns and moves with the joint
// as if it were its child. The pieces are drawn for the joint at 0 degrees (her arms hanging straight),
// so the joint's whole angle turns the piece about the joint.
class JointFollower : public engine::Behaviour {
public:
    engine::GameObject* joint = nullptr;

    JointFollower();
    const char* TypeName() const override { return "JointFollower"; }
    // Records where the piece and the joint sit (called once both are placed).
    void Rest();
    void LateUpdate() override;

private:
    engine::Vec3 pieceRest_{}, jointRest_{};
    bool rested_ = false;
};

// Keeps the rig's own hair shown exactly while the worn hair item has no pieces of its own.
class OwnHairSwitch : public engine::Behaviour {
public:
    Player* player = nullptr;
    std::vector<engine::GameObject*> ownHair;
    std::vector<std::string> hairWithPieces;

    OwnHairSwitch();
    const char* TypeName() const override { return "OwnHairSwitch"; }
    void LateUpdate() override;
    void Apply();

private:
    std::string applied_ = "\x01";  // never an item's name: the first frame applies
};

}  // namespace game
