// A scene: the objects of one build index (or the process-wide scene of objects that survive loads).
// It owns its objects in creation order; destroying a scene ends its objects (their tweens and scheduled
// calls die with them).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/object.h"

namespace engine {

class Behaviour;

class Scene {
public:
    Scene(Runtime& runtime, int buildIndex, std::string name, bool persistent);
    ~Scene();

    int buildIndex() const { return buildIndex_; }
    const std::string& name() const { return name_; }
    bool isPersistent() const { return persistent_; }
    // True once the scene has run its first Update phase (Start of its behaviours has happened).
    bool started() const { return started_; }

    // Objects in creation order, including inactive ones; destroyed ones until the end of their frame.
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }
    std::vector<GameObject*> roots() const;

    // Breadth-first by name or "A/B/C" path (C somewhere below B somewhere below A); the first match that
    // is active in hierarchy wins, else the first match.
    GameObject* Find(const std::string& nameOrPath) const;
    // Every object carrying a component of type T, in creation order.
    template <class T>
    std::vector<T*> FindAll(bool includeInactive = true) const;

private:
    friend class Runtime;
    friend class GameObject;
    Runtime& runtime_;
    int buildIndex_;
    std::string name_;
    bool persistent_;
    bool started_ = false;
    std::vector<std::unique_ptr<GameObject>> objects_;
};

template <class T>
std::vector<T*> Scene::FindAll(bool includeInactive) const {
    std::vector<T*> out;
    for (auto& o : objects_) {
        if (o->isDestroyed() || (!includeInactive && !o->activeInHierarchy())) continue;
        for (auto& c : o->components())
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
    return out;
}

// How a scene is made: `prepare` may run on a worker thread (decode art, nothing that touches objects);
// `build` runs on the main thread and creates the objects. Either may be empty (an empty scene).
struct SceneLoadContext {
    int buildIndex;
    int screenWidth, screenHeight;
    // The loading runtime. A prepare step on a worker may only look services up (TryGet), never create.
    Runtime* runtime = nullptr;
};
struct SceneDef {
    std::string name;
    std::function<std::shared_ptr<void>(const SceneLoadContext&)> prepare;
    std::function<void(Scene&, std::shared_ptr<void> prepared)> build;
};

}  // namespace engine
