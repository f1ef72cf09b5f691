/*
 * Searches a scene's objects by walking the transform tree. roots() scans the owned list for
 * objects without a parent, and Find spreads out from them level by level, testing the last path
 * part against each object's name and the earlier parts against its ancestors. The pointers handed
 * out stay owned by the scene.
 */
#include "engine/core/scene.h"

#include <deque>

#include "engine/core/runtime.h"

namespace engine {

Scene::Scene(Runtime& runtime, int buildIndex, std::string name, bool persistent)
    : runtime_(runtime), buildIndex_(buildIndex), name_(std::move(name)), persistent_(persistent) {}

Scene::~Scene() = default;

std::vector<GameObject*> Scene::roots() const {
    std::vector<GameObject*> out;
    for (auto& o : objects_)
        if (!o->transform.parent()) out.push_back(o.get());
    return out;
}

namespace {
std::vector<std::string> SplitPath(const std::string& path) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (true) {
        const size_t slash = path.find('/', start);
        // On the last part slash is npos and substr stops at the end of the string, so even an
        // empty path yields one part.
        parts.push_back(path.substr(start, slash - start));
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return parts;
}

// Does `obj`'s ancestry hold parts[0..n-2] in order, each somewhere above the next?
bool AncestorsMatch(const GameObject& obj, const std::vector<std::string>& parts) {
    // For "A/B/C" this starts at 1 (B); for a plain name it starts at -1, which matches without
    // looking at ancestors.
    int want = int(parts.size()) - 2;
    for (const Transform* t = obj.transform.parent(); t && want >= 0; t = t->parent())
        if (t->gameObject().name == parts[size_t(want)]) --want;
    return want < 0;
}
}  // namespace

GameObject* Scene::Find(const std::string& nameOrPath) const {
    const auto parts = SplitPath(nameOrPath);
    GameObject* firstAny = nullptr;
    std::deque<GameObject*> queue;
    for (GameObject* r : roots()) queue.push_back(r);
    while (!queue.empty()) {
        GameObject* g = queue.front();
        queue.pop_front();
        // Skipping here also leaves out everything below a destroyed object.
        if (g->isDestroyed()) continue;
        if (g->name == parts.back() && AncestorsMatch(*g, parts)) {
            if (g->activeInHierarchy()) return g;
            if (!firstAny) firstAny = g;
        }
        for (Transform* c : g->transform.children()) queue.push_back(&c->gameObject());
    }
    return firstAny;
}

}  // namespace engine
