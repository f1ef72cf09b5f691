/*
 * Fills a component factory with the shell's behaviours, pairing each C++ type with a text name.
 * It has to run on a factory before that factory is asked for one of these names.
 */
#include "game/shell/component_types.h"

#include "engine/scenefile/scene_file.h"
#include "game/shell/shell.h"

namespace game {

void RegisterShellTypes(engine::ComponentFactory& f) {
    f.Register<AddDiaPopup>("AddDiaPopup");
    // The spelling is the one TypeName returns, so both must change together.
    f.Register<Buliding>("Buliding");
    f.Register<FadeInOut>("FadeInOut");
    f.Register<GameSetting>("GameSetting");
    f.Register<LoadingView>("LoadingView");
    f.Register<MainSceneController>("MainSceneController");
    f.Register<GeneralView>("GeneralView");
    f.Register<SettingPopup>("SettingPopup");
    f.Register<UiFollow>("UiFollow");
    f.Register<CameraController>("CameraController");
    f.Register<CameraFix>("CameraFix");
    // The two Misc types are registered without their namespace.
    f.Register<Misc::FixCameraWidth>("FixCameraWidth");
    f.Register<Misc::NotchFit>("NotchFit");
    f.Register<SpriteAdaptation>("SpriteAdaptation");
    f.Register<BackgroundCover>("BackgroundCover");
    f.Register<BGAdaption>("BGAdaption");
    f.Register<CanvasForward>("CanvasForward");
}

}  // namespace game
