/*
 * Builds a layered figure, the girl or a dog, from tables of joints and sprite pieces, then lets
 * callers change its face. Build creates the joints first, hangs the pieces on them and files both
 * by name. The face methods look pieces up by those names and skip one that was left out. Express
 * sets mouth and eyes together for a time, and Update counts that time down and brings the neutral
 * face back.
 */
#include "game/kit/character_rig.h"

#include <span>
#include <string_view>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/render/art.h"
#include "engine/render/sprite_renderer.h"

namespace game {

namespace {

// A table must list a joint after its parent: Build fetches the parent's object while it walks the
// table, and one not yet created would be a null pointer.
struct JointDef {
    const char* name;
    const char* parent;  // "" = the rig's own object
    float x, y;          // layout point it turns about
};
struct PieceDef {
    const char* name;
    const char* folder;  // below content/art
    const char* joint;   // "" = the rig's own object
    bool body;           // left out when the rig is built without the body
    float dx = 0;        // drawn again offset by this many layout units (a dog's far legs)
    // Starts switched off; for the eyes and mouths, SetEyesClosed and SetMouth later choose which
    // piece shows.
    bool hidden = false;
};

// Back to front: the table's order is the draw order.
const JointDef kGirlJoints[] = {
    {"Upper", "", 500, 900}, {"ArmL", "Upper", 392, 586}, {"ArmR", "Upper", 608, 586}, {"Head", "Upper", 500, 470}};
const PieceDef kGirlPieces[] = {
    {"hair_back", "character", "Head", false},
    {"arm_l", "character/body", "ArmL", true},
    {"arm_r", "character/body", "ArmR", true},
    {"hand_l", "character/body", "ArmL", true},
    {"hand_r", "character/body", "ArmR", true},
    {"leg_l", "character/body", "", true},
    {"leg_r", "character/body", "", true},
    {"foot_l", "character/body", "", true},
    {"foot_r", "character/body", "", true},
    {"torso", "character/body", "Upper", true},
    {"neck", "character/body", "Upper", true},
    {"ear_l", "character", "Head", false},
    {"ear_r", "character", "Head", false},
    {"head", "character", "Head", false},
    {"cheeks", "character", "Head", false},
    {"brows", "character", "Head", false},
    {"eyes_open", "character", "Head", false},
    {"eyes_closed", "character", "Head", false, 0, true},
    {"mouth_neutral", "character", "Head", false},
    {"mouth_smile", "character", "Head", false, 0, true},
    {"mouth_ooh", "character", "Head", false, 0, true},
    {"hair_front", "character", "Head", false},
};
// Head and Tail hang on Body and move with it, while the legs hang on the rig's own object and
// stay put when Body turns.
const JointDef kDogJoints[] = {{"Body", "", 200, 320}, {"Head", "Body", 420, 250}, {"Tail", "Body", 170, 268}};
// The folder is empty because a dog's art path is made from `figure` instead.
const PieceDef kDogPieces[] = {
    {"tail", "", "Tail", false},
    {"ear_far", "", "Head", false},
    {"leg_back_far", "", "", false, -14},
    {"leg_front_far", "", "", false, -14},
    {"leg_back", "", "", false},
    {"leg_front", "", "", false},
    {"haunch", "", "Body", false, 0, true},
    {"body", "", "Body", false},
    {"head", "", "Head", false},
    {"eyes_open", "", "Head", false},
    {"eyes_closed", "", "Head", false, 0, true},
    {"ear_near", "", "Head", false},
};
// The layout points that fall on the rig object's own position, so placing the rig places this
// point of the drawing.
constexpr engine::Vec2 kGirlOrigin{500, 1364};
constexpr engine::Vec2 kDogOrigin{300, 460};

}  // namespace

CharacterRig::CharacterRig() {
    Field("figure", &figure);
    Field("framing", &framing);
    Field("withBody", &withBody);
    Field("withHair", &withHair);
    Field("withLegs", &withLegs);
    Field("packed", &packed);
    Field("armL", &armL);
    Field("armR", &armR);
    Field("sortingLayer", &sortingLayer);
    Field("sortingOrder", &sortingOrder);
    FieldGetter("eyesClosed", [this] { return engine::Json(eyesClosed_); });
    FieldGetter("expressing", [this] { return engine::Json(expressionLeft_ > 0); });
    FieldGetter("mouth", [this] {
        return engine::Json(mouth_ == Mouth::Smile ? "smile" : mouth_ == Mouth::Ooh ? "ooh" : "neutral");
    });
}

void CharacterRig::Awake() { Build(); }

// Safe to call again: once built it returns true and creates nothing. The settings are read only
// during the build, so they must be set before it. An unknown figure returns false without marking
// the rig built, so a later call can try again with a corrected name.
bool CharacterRig::Build() {
    if (built_) return true;
    const bool girl = isGirl();
    if (!girl && figure != "dog1" && figure != "dog2") {
        engine::Log::Warning("kit", "CharacterRig: unknown figure \"" + figure + "\" (girl, dog1, dog2)");
        return false;
    }
    // 5 and 800 are accepted, 4 and 801 become 100. This comes before the number is used in the
    // art folder's name below.
    if (framing < 5 || framing > 800) {
        engine::Log::Warning("kit", "CharacterRig: framing " + std::to_string(framing) + " outside 5..800; using 100");
        framing = 100;
    }
    built_ = true;
    origin_ = girl ? kGirlOrigin : kDogOrigin;
    const float s = scale() / 100.f;  // layout units to world units
    auto& rt = runtime();
    auto& art = rt.Get<engine::ArtCache>();
    const std::string at = "@" + std::to_string(framing);

    std::unordered_map<std::string, engine::Vec2> jointAt;
    // Measures from the parent's layout point and flips y, since the layout counts downwards. ArmL
    // at (392, 586) under Upper at (500, 900) gives (-108, 314) times s, which is up and to the
    // left.
    auto local = [&](engine::Vec2 p, engine::Vec2 parentAt) {
        return engine::Vec3{(p.x - parentAt.x) * s, -(p.y - parentAt.y) * s, 0};
    };
    // Gives back the parent's transform and, through parentAt, its layout point, which `local`
    // needs to make the position relative.
    auto parentOf = [&](const char* joint, engine::Vec2& parentAt) -> engine::Transform* {
        if (!*joint) {
            parentAt = origin_;
            return &transform();
        }
        parentAt = jointAt[joint];
        return &joints_[joint]->transform;
    };
    for (const JointDef& j : girl ? std::span<const JointDef>(kGirlJoints) : std::span<const JointDef>(kDogJoints)) {
        engine::Vec2 parentAt;
        engine::Transform* parent = parentOf(j.parent, parentAt);
        engine::GameObject& go = rt.CreateObject(j.name, parent);
        go.transform.localPosition = local({j.x, j.y}, parentAt);
        joints_[j.name] = &go;
        jointAt[j.name] = {j.x, j.y};
    }
    int order = sortingOrder;
    for (const PieceDef& p : girl ? std::span<const PieceDef>(kGirlPieces) : std::span<const PieceDef>(kDogPieces)) {
        if (p.body && !withBody) continue;
        // Matches both hair_back and hair_front by their common start.
        if (!withHair && std::string_view(p.name).starts_with("hair")) continue;
        // The test for the girl is needed because the dogs' leg pieces also start with "leg".
        if (!withLegs && isGirl() && (std::string_view(p.name).starts_with("leg") || std::string_view(p.name).starts_with("foot")))
            continue;
        // A dog's far legs are its near legs again, a little behind and darker.
        std::string file = p.name;
        // "leg_back_far" loses its last four characters and loads "leg_back"; "ear_far" does not
        // start with "leg" and keeps its own art.
        if (file.ends_with("_far") && file.starts_with("leg")) file = file.substr(0, file.size() - 4);
        const std::string name = girl ? std::string(p.folder) + at + "/" + file
                                      : "character/dogs" + at + "/" + figure + "_" + file;
        engine::SpriteRef sprite = art.Sprite(name);
        engine::Vec2 parentAt;
        engine::Transform* parent = parentOf(p.joint, parentAt);
        engine::GameObject& go = rt.CreateObject(p.name, parent);
        // A sprite without an anchor sits on its joint's point, which makes its local position
        // zero before any dx.
        engine::Vec2 anchor = sprite->hasAnchor ? sprite->anchor : parentAt;
        anchor.x += p.dx;
        go.transform.localPosition = local(anchor, parentAt);
        auto& sr = go.AddComponent<engine::SpriteRenderer>(sprite);
        sr.sortingLayerName = sortingLayer;
        // Skipped pieces use up no order, so a piece's order depends on the settings. From
        // sortingOrder 10 with the body, arm_l gets 11 behind-hair included, but 10 when withHair
        // is off. Read the order from the renderer instead of counting table rows.
        sr.sortingOrder = packed ? sortingOrder : order++;
        if (p.dx != 0) sr.color = {0.86f, 0.82f, 0.84f, 1};
        if (p.hidden) go.SetActive(false);
        pieces_[p.name] = &go;
        renderers_.push_back(&sr);
    }
    // The dogs have no arm joints, so Joint returns null for them and the angles are ignored.
    if (auto* arm = Joint("ArmL")) arm->transform.localRotation = armL;
    if (auto* arm = Joint("ArmR")) arm->transform.localRotation = armR;
    // SetGaze measures from this resting place, so repeated gazes do not add up.
    if (auto* eyes = Piece("eyes_open")) eyesRest_ = {eyes->transform.localPosition.x, eyes->transform.localPosition.y};
    return true;
}

// Uses find, so asking for an unknown name gives null and adds no empty entry to the map.
engine::GameObject* CharacterRig::Piece(const std::string& name) const {
    auto it = pieces_.find(name);
    return it == pieces_.end() ? nullptr : it->second;
}

engine::SpriteRenderer* CharacterRig::Renderer(const std::string& piece) const {
    engine::GameObject* go = Piece(piece);
    return go ? go->GetComponent<engine::SpriteRenderer>() : nullptr;
}

engine::GameObject* CharacterRig::Joint(const std::string& name) const {
    auto it = joints_.find(name);
    return it == joints_.end() ? nullptr : it->second;
}

// The same conversion as in Build, carried on through the rig's transform. origin_ is set by
// Build, so the rig must be built first.
engine::Vec3 CharacterRig::LayoutToWorld(engine::Vec2 p) const {
    const float s = scale() / 100.f;
    return transform().TransformPoint({(p.x - origin_.x) * s, -(p.y - origin_.y) * s, 0});
}

// Leaves the timer of Express alone: eyes closed here during a timed expression open again when
// that runs out.
void CharacterRig::SetEyesClosed(bool closed) {
    eyesClosed_ = closed;
    if (auto* o = Piece("eyes_open")) o->SetActive(!closed);
    if (auto* c = Piece("eyes_closed")) c->SetActive(closed);
}

void CharacterRig::SetMouth(Mouth m) {
    mouth_ = m;
    if (auto* o = Piece("mouth_neutral")) o->SetActive(m == Mouth::Neutral);
    if (auto* o = Piece("mouth_smile")) o->SetActive(m == Mouth::Smile);
    if (auto* o = Piece("mouth_ooh")) o->SetActive(m == Mouth::Ooh);
}

void CharacterRig::SetGaze(engine::Vec2 offset) {
    gaze_ = offset;
    if (auto* eyes = Piece("eyes_open")) {
        const float s = scale() / 100.f;
        // An offset of (2, 3) moves the eyes 2 layout units right and 3 down from rest; y is
        // subtracted because the offset counts downwards.
        eyes->transform.localPosition = {eyesRest_.x + offset.x * s, eyesRest_.y - offset.y * s, 0};
    }
}

}  // namespace game

namespace game {

void CharacterRig::Express(Mouth m, bool closedEyes, float seconds) {
    SetMouth(m);
    SetEyesClosed(closedEyes);
    // Zero or a negative time leaves the timer at 0, so Update never resets the face and it stays
    // until the next change. A new call replaces whatever time was left.
    expressionLeft_ = seconds > 0 ? seconds : 0;
}

void CharacterRig::Update() {
    if (expressionLeft_ <= 0) return;
    expressionLeft_ -= runtime().time.deltaTime;
    // With 0.5 s set and frames of 0.2 s, 0.3 and 0.1 are left after two frames and the third
    // resets the face. It goes to neutral with open eyes, not to the face shown before Express.
    if (expressionLeft_ > 0) return;
    expressionLeft_ = 0;
    SetMouth(Mouth::Neutral);
    SetEyesClosed(false);
}

}  // namespace game
