/*
 * Runs the pet yard scene. Start opens the views, switches the sound, publishes this controller in
 * PetsState and gathers each pet's sprites; Update then rebinds the home button and redoes the
 * draw order. SortPets writes to the two lists that Start filled through RigOf, so a sprite added
 * below a pet later keeps its own layer.
 */
#include "game/pets/pet_manager.h"

#include <algorithm>

#include "engine/audio/audio.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/ui.h"
#include "game/kit/level_end.h"
#include "game/pets/pets_state.h"
#include "game/state/tracking.h"

namespace game {

PetManager* PetManager::instance() {
    engine::Runtime* rt = engine::Runtime::CurrentOrNull();
    return rt ? rt->Get<PetsState>().manager.get() : nullptr;
}

PetManager::PetManager() {
    Field("isStayList", &isStayList);
    Field("PointList", &PointList);
    Field("homeButton", &homeButton);
    Field("pet1", &pet1);
    Field("pet1eye", &pet1eye);
    Field("pet2", &pet2);
    Field("pet2eye", &pet2eye);
}

void PetManager::Start() {
    engine::UiManager& ui = runtime().Get<engine::UiManager>();
    ui.ShowView("Custom", "Fade");
    TrackingProxy::TrackLevelStart();
    TrackingProxy::TrackSubUIEnter(events::kScenePet);
    engine::Audio& audio = runtime().Get<engine::Audio>();
    audio.StopAll();
    audio.Play("BG", "bgmpet");
    audio.Play("Effects", "dog bark");
    runtime().Get<PetsState>().manager = this;
    ui.ShowView("General", "General");
    WireHome();
    rig1_ = RigOf(pet1, pet1eye);
    rig2_ = RigOf(pet2, pet2eye);
    // Has to follow the two RigOf calls: with the lists still empty, sorting would change nothing.
    SortPets();
}

void PetManager::Update() {
    WireHome();
    SortPets();
}

void PetManager::WireHome() {
    // Clearing first keeps one binding however often this runs. Without it each frame would add
    // another, and a single click would call OnLeave many times. It also drops listeners bound to
    // this button elsewhere.
    homeButton->onClick.RemoveAllListeners();
    homeButton->onClick.AddListener(*this, [this] { OnLeave(); });
}

void PetManager::OnLeave() { LevelEnd::Leave(); }

std::vector<engine::SpriteRenderer*> PetManager::RigOf(engine::SpriteRenderer* body, engine::SpriteRenderer* eye) {
    std::vector<engine::SpriteRenderer*> rig = body->gameObject().GetComponentsInChildren<engine::SpriteRenderer>(true);
    // The eye need not sit below the body's object. It is added only when the search missed it, so
    // it follows the body's layer and is listed once.
    if (std::find(rig.begin(), rig.end(), eye) == rig.end()) rig.push_back(eye);
    return rig;
}

void PetManager::SortPets() {
    // A pet hidden because it is not owned still takes part with the height it was left at.
    const bool pet1Forward = pet1->transform().position().y > pet2->transform().position().y;
    // With pet 1 at y 2 and pet 2 at y -1, pet 1 gets kForward and pet 2 gets kBack.
    const char* layer1 = pet1Forward ? kForward : kBack;
    const char* layer2 = pet1Forward ? kBack : kForward;
    for (engine::SpriteRenderer* r : rig1_) r->sortingLayerName = layer1;
    for (engine::SpriteRenderer* r : rig2_) r->sortingLayerName = layer2;
}

}  // namespace game
