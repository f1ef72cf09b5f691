/*
 * Turns a JSON description file into a scene definition with two steps. The prepare step, run on
 * the loading worker, reads the description and presets, expands them and prepares the art
 * folders; the build step adopts that art into the scene and creates the objects. A Prepared
 * object carries the results between the two. When build gets none, it does the same reading
 * itself. Failures to read are logged and lead to an empty scene, not to a stop.
 */
#include "content/scenes/described_scene.h"

#include <fstream>
#include <memory>

#include "content/scenes/shell_ui.h"
#include "engine/core/log.h"
#include "engine/render/art.h"

namespace content {

void RegisterPieces(engine::ComponentFactory& factory);           // scene_pieces.cpp
void RegisterGameComponentTypes(engine::ComponentFactory& factory);  // component_types.cpp

namespace {

// What the loading worker reads for the build: the description, the shared presets, the art.
struct Prepared {
    engine::OrderedJson description;
    engine::OrderedJson presets;
    // Opaque handle from PrepareArt, held here until the build step passes it to AdoptArt. It
    // stays null if the description could not be loaded.
    std::shared_ptr<void> art;
};

// Finds the scenes folder beside the art folder: "/game/content/art/" loses its trailing slash,
// then its last part, and gives "/game/content/scenes". A bare "art" gives "./scenes". No cache or
// no art root gives an empty string, which callers treat as not configured.
std::string SceneFolderOf(const engine::ArtCache* art) {
    if (!art || art->settings().artRoot.empty()) return "";
    std::string root = art->settings().artRoot;
    while (!root.empty() && root.back() == '/') root.pop_back();
    const size_t slash = root.rfind('/');
    return (slash == std::string::npos ? std::string(".") : root.substr(0, slash)) + "/scenes";
}

bool Load(const std::string& folder, const std::string& file, engine::OrderedJson& out) {
    std::string err;
    if (folder.empty()) {
        engine::Log::Warning("scene", "no content folder configured: cannot read the description " + file);
        return false;
    }
    if (!engine::LoadDescription(folder + "/" + file, out, &err)) {
        engine::Log::Warning("scene", "description not loaded: " + err);
        return false;
    }
    return true;
}

}  // namespace

std::string SceneFolder(engine::Runtime& runtime) { return SceneFolderOf(&runtime.Get<engine::ArtCache>()); }

// The flag lives on the factory, so repeated builds in one runtime register the types once, while
// a new factory gets them again.
engine::ComponentFactory& SceneFactory(engine::Runtime& runtime) {
    engine::ComponentFactory& f = runtime.Get<engine::ComponentFactory>();
    if (!f.gameTypesRegistered) {
        RegisterGameComponentTypes(f);
        RegisterPieces(f);
        f.gameTypesRegistered = true;
    }
    return f;
}

// Presets are optional: an empty folder or a missing file returns null JSON without a message. A
// file that does not parse is logged and also returns null, since the assignment never takes
// place.
engine::OrderedJson LoadPresets(const std::string& folder) {
    engine::OrderedJson presets;
    if (folder.empty()) return presets;
    std::ifstream probe(folder + "/presets.json");
    if (!probe) return presets;
    try {
        presets = engine::OrderedJson::parse(probe);
    } catch (const std::exception& e) {
        engine::Log::Warning("scene", folder + "/presets.json: " + e.what());
    }
    return presets;
}

engine::BuildReport BuildDescribed(engine::Runtime& runtime, engine::Scene& scene, const engine::OrderedJson& description,
                                   const engine::OrderedJson& presets) {
    // Called for its side effect: the component types must be registered before BuildScene uses
    // them.
    SceneFactory(runtime);
    return engine::BuildScene(runtime, scene, description, presets);
}

engine::BuildReport BuildDescribed(engine::Runtime& runtime, engine::Scene& scene, const engine::OrderedJson& description) {
    return BuildDescribed(runtime, scene, description, LoadPresets(SceneFolder(runtime)));
}

// Both lambdas copy the file name, because they run long after this call's arguments are gone.
engine::SceneDef DescribedSceneDef(const std::string& name, const std::string& file) {
    engine::SceneDef def;
    def.name = name;
    def.prepare = [file](const engine::SceneLoadContext& ctx) -> std::shared_ptr<void> {
        auto p = std::make_shared<Prepared>();
        // A worker may only look services up; the art cache exists once the session configured it.
        const engine::ArtCache* art = ctx.runtime ? ctx.runtime->TryGet<engine::ArtCache>() : nullptr;
        // Returns the object even on failure, without presets or art. Being non-null, it tells the
        // build step that loading was already tried, so the file is not read a second time.
        if (!Load(SceneFolderOf(art), file, p->description)) return p;
        p->presets = LoadPresets(SceneFolderOf(art));
        engine::ExpandDescription(p->description, p->presets);
        std::vector<std::string> folders;
        // A description without an "art" entry falls back to an empty array and so asks for no
        // folders.
        for (const auto& f : p->description.value("art", engine::OrderedJson::array())) folders.push_back(f.get<std::string>());
        p->art = shell::PrepareArt(ctx, folders);
        return p;
    };
    def.build = [file](engine::Scene& scene, std::shared_ptr<void> prepared) {
        engine::Runtime& rt = engine::Runtime::Current();
        auto p = std::static_pointer_cast<Prepared>(prepared);
        if (!p) {  // built without its prepare step (a direct load)
            p = std::make_shared<Prepared>();
            if (Load(SceneFolder(rt), file, p->description)) {
                p->presets = LoadPresets(SceneFolder(rt));
                engine::ExpandDescription(p->description, p->presets);
                // A direct load has no context from a loader, so one is put together from the
                // scene's index and the runtime's current screen size.
                engine::SceneLoadContext ctx{scene.buildIndex(), rt.screen.width, rt.screen.height, &rt};
                std::vector<std::string> folders;
                for (const auto& f : p->description.value("art", engine::OrderedJson::array()))
                    folders.push_back(f.get<std::string>());
                p->art = shell::PrepareArt(ctx, folders);
            }
        }
        shell::AdoptArt(scene, p->art);
        // Null here means that no description was read in either step; the scene stays empty and
        // the game goes on.
        if (p->description.is_null()) {
            engine::Log::Warning("scene", "scene \"" + scene.name() + "\" has no description: built empty");
            return;
        }
        BuildDescribed(rt, scene, p->description, p->presets);
    };
    return def;
}

}  // namespace content
