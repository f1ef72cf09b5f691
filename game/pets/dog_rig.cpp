/*
 * Assembles a dog from separate sprites and writes the keyframe clips that move them. Build turns
 * each row of kPieces into a child object; Controller turns the keys given to each ClipBuilder
 * into tracks that address those children by path. The two halves share no pointers, only object
 * names, so a piece renamed in kPieces must be renamed in kChannelDefs or the eye paths as well.
 * Awake runs Build first, then hands the controller to the parent's animator if that has none.
 */
#include "game/pets/dog_rig.h"

#include <map>
#include <vector>

#include "engine/render/animator.h"
#include "engine/render/art.h"
#include "engine/render/sprite_renderer.h"

namespace game {

namespace {

using engine::AnimClip;
using engine::AnimKey;
using engine::AnimProperty;
using engine::Vec2;

constexpr Vec2 kBodyAnchor{280, 290};
constexpr float kFarLegShift = 14;  // the far legs stand this far behind the near ones (layout units)
const engine::Color kFarTint{0.8f, 0.76f, 0.84f, 1};

struct Piece {
    const char* name;
    const char* art;  // after "dogN_"
    // Absolute layout coordinates even for the pieces under the head; Build subtracts the parent's
    // anchor.
    Vec2 anchor[2];   // dog1, dog2
    const char* parent;  // "" : the body
    int order;
    bool far = false;
};

// Parents before their children; the sorting orders give the art's back to front order.
const Piece kPieces[] = {
    {"tail", "tail", {{170, 268}, {170, 268}}, "", 0},
    {"legFarBack", "leg_back", {{190, 316}, {190, 316}}, "", 2, true},
    {"legFarFront", "leg_front", {{384, 316}, {384, 316}}, "", 3, true},
    {"legBack", "leg_back", {{190, 316}, {190, 316}}, "", 4},
    {"legFront", "leg_front", {{384, 316}, {384, 316}}, "", 5},
    {"head", "head", {{420, 250}, {420, 250}}, "", 8},
    {"earFar", "ear_far", {{404, 124}, {410, 130}}, "head", 1},
    {"eyes", "eyes_open", {{488, 180}, {488, 180}}, "head", 9},
    {"eyesClosed", "eyes_closed", {{488, 180}, {488, 180}}, "head", 9},
    {"earNear", "ear_near", {{430, 120}, {460, 134}}, "head", 10},
};
// Puts the body over the tail (0), the far ear (1) and the legs (2 to 5), and under the head (8),
// eyes and near ear.
constexpr int kBodyOrder = 7;

// The joints the clips move, with their rest values.
enum Channel { BodyY, BodyRot, BodyScaleY, LegFront, LegBack, LegFarFront, LegFarBack, Tail, Head, EarNear, EarFar,
               EyesOpen, kChannels };

struct ChannelDef {
    const char* path;  // below the body ("" : the body itself)
    AnimProperty property;
    float rest;
};

// One row per Channel, in the enum's order: ClipBuilder::Build indexes this table by the enum
// value, so a row out of place would drive the wrong joint.
const ChannelDef kChannelDefs[kChannels] = {
    {"", AnimProperty::PositionY, 0},          {"", AnimProperty::Rotation, 0},
    {"", AnimProperty::ScaleY, 1},             {"legFront", AnimProperty::Rotation, 0},
    {"legBack", AnimProperty::Rotation, 0},    {"legFarFront", AnimProperty::Rotation, 0},
    {"legFarBack", AnimProperty::Rotation, 0}, {"tail", AnimProperty::Rotation, 0},
    {"head", AnimProperty::Rotation, 0},       {"head/earNear", AnimProperty::Rotation, 0},
    {"head/earFar", AnimProperty::Rotation, 0}, {"head/eyes", AnimProperty::ColorA, 1},
};

// A clip written joint by joint; joints left out hold their rest value, so every clip is a whole pose.
class ClipBuilder {
public:
    ClipBuilder(float length, bool loop) {
        clip_.length = length;
        clip_.loop = loop;
    }
    // A second call for the same channel replaces the keys of the first.
    ClipBuilder& Key(Channel c, std::vector<AnimKey> keys) {
        keys_[c] = std::move(keys);
        return *this;
    }
    ClipBuilder& Hold(Channel c, float value) { return Key(c, {{0, value}}); }
    // Works on a copy of clip_, so the builder itself stays unchanged and can build again for
    // another body path or scale.
    AnimClip Build(const std::string& body, const std::string& eyes, float yScale) const {
        AnimClip clip = clip_;
        for (int c = 0; c < kChannels; ++c) {
            const ChannelDef& d = kChannelDefs[c];
            engine::FloatTrack t;
            // Three cases, for a body path "Body": the body itself gives "Body", a joint gives
            // "Body/legFront", and the open eyes give "Body/head/" plus the name passed in,
            // because that object can be renamed. The path in the eyes row of kChannelDefs is
            // therefore not read.
            t.path = c == EyesOpen ? body + "/head/" + eyes : *d.path ? body + "/" + d.path : body;
            t.property = d.property;
            auto it = keys_.find(Channel(c));
            // The rest value matters for scale and alpha, where it is 1: a plain 0 would flatten
            // the body or hide the open eyes.
            t.keys = it != keys_.end() ? it->second : std::vector<AnimKey>{{0, d.rest}};
            // Heights are written for the 70 % dog and follow its framing.
            if (c == BodyY)
                for (AnimKey& k : t.keys) k.value *= yScale;
            clip.floats.push_back(t);
            // The shut eyes show exactly where the open ones do not.
            if (c == EyesOpen) {
                // Copied once t has its keys, so both tracks change at the same times: the alphas
                // 1, 1, 0, 0, 1 of the idle blink become 0, 0, 1, 1, 0 here.
                engine::FloatTrack shut = t;
                shut.path = body + "/head/eyesClosed";
                for (AnimKey& k : shut.keys) k.value = 1 - k.value;
                clip.floats.push_back(shut);
            }
        }
        return clip;
    }

private:
    AnimClip clip_;
    std::map<Channel, std::vector<AnimKey>> keys_;
};

// Starts and ends on `a`, so a looping clip has no jump at its seam: Swing(0.5, 24, -24) gives 24
// at 0 s, -24 at 0.25 s and 24 again at 0.5 s.
std::vector<AnimKey> Swing(float period, float a, float b) { return {{0, a}, {period / 2, b}, {period, a}}; }

}  // namespace

DogRig::DogRig() {
    Field("dog", &dog);
    Field("framing", &framing);
    Field("baseOrder", &baseOrder);
    Field("eyeName", &eyeName);
}

std::string DogRig::Folder(int32_t framing) { return "character/dogs@" + std::to_string(framing); }

void DogRig::Awake() {
    Build();
    // A scene described as data cannot write a controller: the dog's animator (on its Pet object) gets
    // the yard's when it has none.
    engine::Transform* parent = transform().parent();
    // The clip paths start from the animator's object, which is this object's parent; that is why
    // this object's own name serves as the body path.
    auto* animator = parent ? parent->gameObject().GetComponent<engine::Animator>() : nullptr;
    if (animator && !animator->controller) animator->controller = Controller(gameObject().name, framing, eyeName);
}

void DogRig::Build() {
    // A scene builder's early call and the later one from Awake must not add the pieces twice.
    if (built_) return;
    built_ = true;
    engine::ArtCache& art = runtime().Get<engine::ArtCache>();
    const std::string prefix = Folder(framing) + "/" + dog + "_";
    // Any name other than "dog2" takes the first anchor column, though the art prefix still uses
    // the name as given.
    const int which = dog == "dog2" ? 1 : 0;
    // At framing 70 this is 0.007, so 100 layout units span 0.7 world units.
    const float s = float(framing) / 10000.f;  // world units per layout unit

    auto* body = gameObject().GetComponent<engine::SpriteRenderer>();
    if (!body) body = &gameObject().AddComponent<engine::SpriteRenderer>();
    // A sprite the scene already set is kept, but the sorting order below is overwritten either
    // way.
    if (!body->sprite) body->sprite = art.Sprite(prefix + "body");
    body->sortingOrder = baseOrder + kBodyOrder;

    engine::Transform* head = nullptr;
    // Relies on the table's order: `head` is null until its row has been handled, so the ears and
    // eyes must come after it.
    for (const Piece& p : kPieces) {
        const bool underHead = std::string(p.parent) == "head";
        engine::Transform* parent = underHead ? head : &transform();
        // Index 5 must stay the head's row; inserting a piece before it without changing this
        // index would misplace the ears and eyes.
        const Vec2 parentAnchor = underHead ? kPieces[5].anchor[which] : kBodyAnchor;
        Vec2 at = p.anchor[which];
        if (p.far) at.x -= kFarLegShift;
        // Only the open eyes take the custom name. The shut eyes keep theirs, since the clips
        // address "eyesClosed" literally.
        const std::string name = std::string(p.name) == "eyes" && !eyeName.empty() ? eyeName : p.name;
        engine::GameObject& go = runtime().CreateObject(name, parent);
        go.layer = gameObject().layer;
        // Layout y grows downwards and world y upwards, hence the minus sign. The head at framing
        // 70: (420 - 280) * 0.007 = 0.98 to the right and -(250 - 290) * 0.007 = 0.28 up.
        go.transform.localPosition = {(at.x - parentAnchor.x) * s, -(at.y - parentAnchor.y) * s, 0};
        auto& sr = go.AddComponent<engine::SpriteRenderer>(art.Sprite(prefix + p.art));
        sr.sortingLayerName = body->sortingLayerName;
        sr.sortingOrder = baseOrder + p.order;
        if (p.far) sr.color = kFarTint;
        // Matches the rest pose, in which the open eyes have alpha 1, so both pairs never show
        // together before a clip plays.
        if (std::string(p.name) == "eyesClosed") sr.color.a = 0;
        if (std::string(p.name) == "head") head = &go.transform;
        if (std::string(p.name) == "eyes") eyes_ = &sr;
    }
}

std::shared_ptr<const engine::AnimatorController> DogRig::Controller(const std::string& body, int32_t framing,
                                                                     const std::string& eyeName) {
    auto c = std::make_shared<engine::AnimatorController>();
    const std::string eyes = eyeName.empty() ? "eyes" : eyeName;
    // 1 at framing 70, the size the heights are written for; at framing 35 it is 0.5, and the
    // sleeping body's drop of 0.42 becomes 0.21.
    const float y = float(framing) / 70.f;

    ClipBuilder idle(2.4f, true);
    // Two tail wags to one breath. The blink sits near the end of the loop: the eyes close from
    // 2.0 to 2.04 s, stay shut for 0.1 s and are open again at 2.18 s.
    idle.Key(Tail, {{0, 8}, {0.6f, -8}, {1.2f, 8}, {1.8f, -8}, {2.4f, 8}})
        .Key(BodyScaleY, {{0, 1}, {1.2f, 1.02f}, {2.4f, 1}})
        .Key(Head, {{0, 0}, {1.2f, 3}, {2.4f, 0}})
        .Key(EyesOpen, {{0, 1}, {2.0f, 1}, {2.04f, 0}, {2.14f, 0}, {2.18f, 1}});

    ClipBuilder walk(0.5f, true);
    // Diagonal legs move together: near front with far back, near back with far front. The body
    // rises twice per cycle, at 0.125 and 0.375 s, when the legs pass the middle of their swing.
    walk.Key(LegFront, Swing(0.5f, 24, -24))
        .Key(LegBack, Swing(0.5f, -24, 24))
        .Key(LegFarFront, Swing(0.5f, -24, 24))
        .Key(LegFarBack, Swing(0.5f, 24, -24))
        .Key(BodyY, {{0, 0}, {0.125f, 0.05f}, {0.25f, 0}, {0.375f, 0.05f}, {0.5f, 0}})
        .Key(Head, Swing(0.5f, 3, -3))
        .Key(Tail, Swing(0.5f, 18, -18))
        .Key(EarNear, Swing(0.5f, -6, 6));

    // Held by the scruff: the body hangs under the finger, head up, legs and tail dangling.
    ClipBuilder pull(1.0f, true);
    // Each leg swings over its own range, so the four do not move as one block.
    pull.Hold(BodyY, -0.35f)
        .Hold(BodyRot, 14)
        .Key(LegFront, Swing(1.0f, -10, -24))
        .Key(LegFarFront, Swing(1.0f, -18, -6))
        .Key(LegBack, Swing(1.0f, -22, -8))
        .Key(LegFarBack, Swing(1.0f, -12, -26))
        .Key(Tail, Swing(1.0f, -38, -52))
        .Hold(Head, 10)
        .Key(EarNear, Swing(1.0f, 16, 24))
        .Hold(EarFar, 12);

    // Head down at the bowl, lapping.
    ClipBuilder eat(0.6f, true);
    // Two dips of the head per 0.6 s loop, to -38 at 0.15 and 0.45 s.
    eat.Key(Head, {{0, -28}, {0.15f, -38}, {0.3f, -28}, {0.45f, -38}, {0.6f, -28}})
        .Hold(BodyRot, -5)
        .Hold(BodyY, -0.05f)
        .Key(Tail, Swing(0.6f, 24, -24))
        .Hold(LegFront, 8)
        .Hold(LegFarFront, 8)
        .Hold(EarNear, -10);

    // Lying down, paws stretched out, eyes shut, breathing with the snore.
    ClipBuilder sleep(3.2f, true);
    // One breath: in for 1 s, held until 1.6 s, out until 2.6 s, then a pause to 3.2 s. The head
    // rises and sinks at the same key times as the body's scale.
    sleep.Hold(BodyY, -0.42f)
        .Hold(LegFront, 80)
        .Hold(LegFarFront, 72)
        .Hold(LegBack, -76)
        .Hold(LegFarBack, -68)
        .Key(Head, {{0, -14}, {1.0f, -11}, {1.6f, -11}, {2.6f, -14}, {3.2f, -14}})
        .Hold(Tail, -40)
        .Hold(EarNear, 14)
        .Hold(EarFar, 10)
        .Hold(EyesOpen, 0)
        .Key(BodyScaleY, {{0, 1}, {1.0f, 1.05f}, {1.6f, 1.05f}, {2.6f, 1}, {3.2f, 1}});

    // Waking: a long stretch with the front down, a wag, then standing.
    ClipBuilder wake(1.2f, false);
    // Opens with the eyes shut, as sleep leaves them, and ends with each joint at its rest value,
    // so the blend into idle starts from a standing dog.
    wake.Key(BodyY, {{0, -0.2f}, {0.7f, -0.12f}, {1.2f, 0}})
        .Key(BodyRot, {{0, -10}, {0.7f, -8}, {1.2f, 0}})
        .Key(LegFront, {{0, 46}, {0.7f, 40}, {1.2f, 0}})
        .Key(LegFarFront, {{0, 40}, {0.7f, 34}, {1.2f, 0}})
        .Key(Head, {{0, 12}, {0.7f, 8}, {1.2f, 0}})
        .Key(Tail, {{0, 26}, {0.3f, -20}, {0.6f, 26}, {0.9f, -20}, {1.2f, 0}})
        .Key(EyesOpen, {{0, 0}, {0.35f, 0}, {0.4f, 1}});

    c->states = {{"DogIdle", idle.Build(body, eyes, y)},  {"DogWalk 0", walk.Build(body, eyes, y)},
                 {"DogPull", pull.Build(body, eyes, y)},  {"DogEat", eat.Build(body, eyes, y)},
                 {"DogSleep", sleep.Build(body, eyes, y)}, {"DogWalk", wake.Build(body, eyes, y)}};
    // No transition leads into the walk or the dangling; code fades to those states and must set
    // the matching bool to true along with the fade, or the IfFalse transitions below send the dog
    // back to idle.
    c->bools = {"Pull", "Walk"};
    engine::AnimTransition walkEnds{"DogWalk 0", "DogIdle", {{"Walk", engine::ConditionKind::IfFalse}}};
    walkEnds.duration = 0.2f;
    engine::AnimTransition dropped{"DogPull", "DogIdle", {{"Pull", engine::ConditionKind::IfFalse}}};
    dropped.duration = 0.15f;
    // No condition, only an exit time counted in clip lengths: 1 means after the whole 1.2 s
    // stretch, and 2 / 0.6 for the meal means about 3.33 loops.
    engine::AnimTransition awake{"DogWalk", "DogIdle", {}, true, 1.f, 0.2f};
    // The meal lasts as long as the need's two seconds of care.
    engine::AnimTransition fed{"DogEat", "DogIdle", {}, true, 2.f / 0.6f, 0.25f};
    // Sleep has no way out here; it lasts until code fades to another state.
    c->transitions = {walkEnds, dropped, awake, fed};
    return c;
}

}  // namespace game
