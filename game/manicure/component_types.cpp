/*
 * Binds the manicure behaviours to the names under which a scene description's factory knows them;
 * each string repeats its class's name exactly.
 */
#include "game/manicure/component_types.h"

#include "engine/scenefile/scene_file.h"
#include "game/manicure/manicure.h"

namespace game {

void RegisterManicureTypes(engine::ComponentFactory& f) {
    f.Register<GlueVFX>("GlueVFX");
    f.Register<ManicureManager>("ManicureManager");
    f.Register<MoveNail>("MoveNail");
    f.Register<NailVFX>("NailVFX");
    f.Register<OrganNailCardManager>("OrganNailCardManager");
    f.Register<PolishBottle>("PolishBottle");
    f.Register<ReverseCard>("ReverseCard");
    f.Register<ToolSound>("ToolSound");
}

}  // namespace game
