// Build index 6, "Story": the story viewer. A screen canvas whose scaler follows the screen (the
// controller sets its reference resolution to the screen's pixels every frame), the two full-screen
// picture views that take turns, and StoryManager, which shows the hub's current story a page every
// `needTime` seconds and loads the hub one second after the last page. There is no fade: the hub's
// bubbles and album load this scene directly, and it loads the hub directly.
//
// The story pictures (content/art/story/) are not prepared with the scene: a story's pages are
// rasterized one ahead of showing by the controller, so the scene's load does no art work at all.
#include "content/scenes/scene_list.h"
#include "content/scenes/shell_ui.h"
#include "content/scenes/ui_kit.h"
#include "engine/render/render.h"
#include "engine/ui/ui.h"
#include "game/stories/stories.h"

namespace content {

namespace {

// Seconds a picture stays before the page turns: long enough to look at it, short enough for a child.
constexpr float kSecondsPerPicture = 3.f;

void BuildStory(engine::Scene& scene, std::shared_ptr<void> prepared) {
    shell::AdoptArt(scene, prepared);
    engine::Runtime& rt = engine::Runtime::Current();
    engine::Camera& cam = shell::AddFittedCamera();
    cam.backgroundColor = {0.17f, 0.18f, 0.43f, 1};

    engine::GameObject& canvasGo = engine::CreateCanvas(rt, "StoryCanvas", shell::kSceneUiOrder);
    engine::GameObject& managerGo = rt.CreateObject("StoryManager");
    auto& manager = managerGo.AddComponent<game::StoryManager>();
    manager.Scaler = canvasGo.GetComponent<engine::CanvasScaler>();
    manager.needTime = kSecondsPerPicture;
    for (const char* name : {"currentView", "nextView"}) {
        engine::GameObject& view = ui::Element(canvasGo.transform, name, {{0.5f, 0.5f}, {0, 0}, {1920, 1080}});
        engine::UiImage& image = view.AddComponent<engine::UiImage>();
        image.raycastTarget = false;
        auto& page = view.AddComponent<game::StoryPage>();
        (std::string(name) == "currentView" ? manager.currentView : manager.nextView) = &page;
        view.SetActive(false);  // the controller shows the first page
    }
}

}  // namespace

void RegisterStoryScene(SceneRegistry& registry) {
    registry.Register(kStoryScene, {"Story",
                                    [](const engine::SceneLoadContext& ctx) { return shell::PrepareArt(ctx, {}); },
                                    BuildStory});
}

}  // namespace content
