/*
 * Small behaviours that answer the pointer, their own lifetime or a physics trigger. The
 * press-driven ones poll for a press anywhere on the screen, without a hit test, so being enabled
 * is what limits them to their tool's turn. The sound behaviours keep the handle of their last
 * Play and stop it in OnDisable. HairCheck fades the hair on trigger contact with counters of its
 * own, apart from CareManager's drying.
 */
#include "game/bath/effect_behaviours.h"

#include "engine/physics/physics.h"
#include "engine/render/particles.h"
#include "engine/render/sprite_renderer.h"

namespace game {

namespace {
constexpr const char* kEffects = "Effects";
}

// ---- Hairdryer ------------------------------------------------------------------------------------

Hairdryer::Hairdryer() {
    Field("name", &name);
    FieldGetter("controller", [this] { return controller.IsPlaying(); });
}

void Hairdryer::Update() {
    const engine::Input& in = runtime().input;
    if (in.GetMouseButtonDown()) controller = runtime().Get<engine::Audio>().Play(kEffects, name);
    if (in.GetMouseButtonUp() && controller) controller.Stop();
}

// Covers a tool switched off while the pointer is held, when Update no longer sees the release.
void Hairdryer::OnDisable() {
    if (controller) controller.Stop();
}

// ---- ShinyVFS -------------------------------------------------------------------------------------

ShinyVFS::ShinyVFS() { Field("Shiny", &Shiny); }

void ShinyVFS::Update() {
    const engine::Input& in = runtime().input;
    // "Already playing" means still emitting: sparks of the last press that are still fading must not
    // keep a new press from emitting.
    if (in.GetMouseButton() && !Shiny->isEmitting()) Shiny->Play();
    if (in.GetMouseButtonUp()) Shiny->Stop();
}

// ---- EffectSound ----------------------------------------------------------------------------------

EffectSound::EffectSound() {
    Field("name", &name);
    FieldGetter("controller", [this] { return controller.IsPlaying(); });
}

void EffectSound::Start() { controller = runtime().Get<engine::Audio>().Play(kEffects, name); }

void EffectSound::OnDisable() {
    if (controller) controller.Stop();
}

// ---- HairCheck ------------------------------------------------------------------------------------

HairCheck::HairCheck() {
    Field("脏前发", &脏前发);
    Field("脏后发", &脏后发);
    Field("前发", &前发);
    Field("后发", &后发);
    Field("appear", &appear);
    Field("disapper", &disapper);
    Field("r2d", &r2d);
    Field("c2d", &c2d);
}

void HairCheck::Start() { r2d = gameObject().GetComponent<engine::Rigidbody2D>(); }

void HairCheck::OnTriggerStay2D(engine::Collider2DBase& other) {
    if (!other.gameObject().CompareTag("AirBlower")) return;
    const engine::Time& t = runtime().time;
    // The trigger may be reported inside a fixed step, where the time passed is the fixed delta,
    // not the frame's.
    const float dt = t.inFixedStep ? t.fixedDeltaTime : t.deltaTime;
    // Clamped one contact late, as in CareManager::DryHair, so appear may stand above 1 until the
    // next call.
    if (appear <= 1) appear += kRate * dt;
    else appear = 1;
    if (disapper >= 0) disapper -= kRate * dt;
    else disapper = 0;
    const engine::Color dirty{1, 1, 1, disapper}, clean{1, 1, 1, appear};
    // Each renderer is optional here, unlike in CareManager.
    if (脏前发) 脏前发->color = dirty;
    if (脏后发) 脏后发->color = dirty;
    if (前发) 前发->color = clean;
    if (后发) 后发->color = clean;
}

}  // namespace game
