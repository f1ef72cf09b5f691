/*
 * Ties the type names used in scene descriptions to the bath's behaviour classes, so a string
 * changed here must change in the scenes too.
 */
#include "game/bath/component_types.h"

#include "engine/scenefile/scene_file.h"
#include "game/bath/bath.h"

namespace game {

void RegisterBathTypes(engine::ComponentFactory& f) {
    f.Register<BathBall>("BathBall");
    f.Register<CareManager>("CareManager");
    f.Register<EffectSound>("EffectSound");
    f.Register<HairCheck>("HairCheck");
    f.Register<Hairdryer>("Hairdryer");
    f.Register<Mask>("Mask");
    f.Register<ShinyVFS>("ShinyVFS");
}

}  // namespace game
