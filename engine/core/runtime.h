// The runtime: the one process object of the engine. It owns the scenes, the object table, time, input,
// the random source, the wall clock, the scheduler and the engine services (physics world, tweens,
// renderer, mixer ...). A test makes a fresh Runtime and nothing leaks between tests; `restart` in
// automation destroys it and makes a new one.
//
// Frame order (architecture "Frame order"):
//   1 input sample, then services' AfterInput (UI events), 2 fixed steps (services' FixedStep: physics,
//   triggers), 3 Update (Start first),
//   4 scheduled calls and routines, 5 services' AfterScheduler (tweens), 6 LateUpdate, 7 render hook,
//   8 end of frame: destructions, then a pending scene activation.
//
// Runtime::Current() is the runtime of the calling thread's process state: set by the constructor, cleared
// by the destructor. Game code reaches process-wide state through it, never through loose globals.
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/clock.h"
#include "engine/core/input.h"
#include "engine/core/object.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/core/scheduler.h"
#include "engine/core/time.h"

namespace engine {

// An engine service living as long as the runtime. Hooks are called by the frame loop.
class Service {
public:
    virtual ~Service() = default;
    // Right after the input sample (step 1), before fixed steps and Update: UI event dispatch.
    virtual void AfterInput() {}
    virtual void FixedStep(float dt) {}
    virtual void AfterScheduler(float dt) {}   // tweens
    virtual void EndOfFrame() {}
    virtual void OnObjectDestroyed(GameObject& obj) {}  // before the object is freed
    virtual void OnSceneEnding(Scene& scene) {}         // before its objects are destroyed
    virtual void OnSceneActivated(Scene& scene) {}
};

struct Screen {
    int width = 1080, height = 1920;
    float dpi = 160;
    Rect safeArea{0, 0, 1080, 1920};  // pixels, lower-left origin
};

// A background scene load. `allowSceneActivation` may be switched off right after the request and on
// later; the scene activates at the end of the first frame where its preparation is done and it is allowed.
class AsyncLoad {
public:
    bool allowSceneActivation = true;
    int buildIndex() const { return index_; }
    // 0..0.9 while preparing, 0.9 when prepared and held back, 1 once active (the usual contract).
    float progress() const;
    bool isDone() const { return done_; }

private:
    friend class Runtime;
    int index_ = 0;
    std::atomic<bool> prepared_{false};
    bool done_ = false;
    std::shared_ptr<void> result_;
    std::thread worker_;
    std::function<void()> deferred_;  // the preparation, where there are no worker threads
};

struct RuntimeConfig {
    Screen screen;
    float frameTime = 1.f / 60.f;
    uint64_t seed = 1;
    Clock clock = Clock::Manual(Clock::TicksFromCivil({2026, 1, 1, 12, 0, 0}));
    // Headless and automation runs: a background load's preparation is awaited at the end of the frame that
    // asked for it, so how many frames a load takes never depends on the machine's speed.
    bool deterministicLoads = false;
};

// What the last frame cost on the main thread, in milliseconds of wall time: the game's part (input
// through LateUpdate), the render hook, and the end of the frame (destructions and, when one happened,
// a scene activation). Front-ends add their own present time for the frame statistics.
struct FrameCost {
    double updateMs = 0;
    double renderMs = 0;
    double endMs = 0;
    bool sceneActivated = false;  // the end of the frame activated a scene
};

class Runtime {
public:
    explicit Runtime(RuntimeConfig config = {});
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    static Runtime& Current();
    static Runtime* CurrentOrNull();

    // ---- state everyone reads
    Time time;
    Input input;
    Random random;
    Clock clock;
    Screen screen;
    float frameTime;  // the fixed frame duration of headless runs
    bool deterministicLoads = false;  // see RuntimeConfig

    // ---- scenes
    void SetSceneList(std::vector<SceneDef> scenes);
    int sceneCount() const { return int(sceneDefs_.size()); }
    const SceneDef* sceneDef(int index) const;
    Scene& activeScene() { return *active_; }
    Scene& persistentScene() { return *persistent_; }
    // Replaces the active scene at the end of this frame (the last request of a frame wins).
    void LoadScene(int buildIndex);
    // Boot: builds the scene now, outside any frame (the app's first scene).
    void StartWithScene(int buildIndex);
    // Prepares on a worker thread; activation at the end of a frame once prepared and allowed.
    std::shared_ptr<AsyncLoad> LoadSceneAsync(int buildIndex);
    bool isLoading() const { return pendingLoad_ != nullptr || pendingIndex_ >= 0; }
    // A background load's preparation is still running (on its worker): the main thread shares the CPUs
    // with it, so work that can wait for it does.
    bool isPreparingInBackground() const { return pendingLoad_ != nullptr && !pendingLoad_->prepared_; }
    void DontDestroyOnLoad(GameObject& obj);

    // ---- objects
    // Creates an object in the scene being built, else the active scene. With a parent, in the parent's scene.
    GameObject& CreateObject(std::string name, Transform* parent = nullptr);
    void Destroy(GameObject& obj);               // at the end of the frame
    void Destroy(GameObject& obj, float delay);  // after a delay (then at the end of that frame)
    void DestroyImmediate(GameObject& obj);
    GameObject* Resolve(ObjectId id) const;  // inline below: every per-frame loop asks it
    bool Alive(ObjectId id) const { return Resolve(id) != nullptr; }
    // Automation's search: the active scene, then the persistent one (see Scene::Find).
    GameObject* Find(const std::string& nameOrPath) const;

    // A build scope: components added inside get Awake/OnEnable when the outermost scope closes, in
    // creation order. Scene builders and prefab instantiation use it.
    void BeginBuild();
    void EndBuild();

    // ---- frame
    void Frame();                // one frame of frameTime
    void Frame(float dt);
    std::function<void()> renderHook;  // step 7; front-ends and tests set it
    const FrameCost& lastFrameCost() const { return lastFrameCost_; }

    // ---- services: created on first use with T(Runtime&), destroyed after the scenes. Get creates, so it
    // belongs to the main thread; TryGet may also be called from a scene's prepare step on a worker.
    template <class T>
    T& Get();
    template <class T>
    T* TryGet() const;

    Scheduler& scheduler() { return scheduler_; }

private:
    friend class GameObject;
    friend class Component;
    friend class Behaviour;
    friend class Scene;

    ObjectId Register(GameObject* obj);
    void Unregister(GameObject& obj);
    void RegisterBehaviour(Behaviour& b, uint8_t hooks);
    void Awaken(Component& c);       // Awake + OnEnable as the object's state says
    void RunUpdate();
    void RunLateUpdate();
    void FinishDestroy(GameObject& obj, bool freeNow = true);  // OnDisable/OnDestroy, children first, then free
    void CollectDestroyed(Scene& scene);
    void EndFrame();
    void ActivateScene(int index, std::shared_ptr<void> prepared);
    void EndScene(std::unique_ptr<Scene>& scene);

    std::vector<SceneDef> sceneDefs_;
    std::unique_ptr<Scene> active_;
    std::unique_ptr<Scene> persistent_;
    Scene* building_ = nullptr;
    int buildDepth_ = 0;
    std::vector<Component*> pendingAwake_;
    std::vector<ObjectId> pendingAwakeOwners_;
    int pendingIndex_ = -1;
    FrameCost lastFrameCost_;
    std::shared_ptr<AsyncLoad> pendingLoad_;
    std::vector<std::pair<double, ObjectId>> delayedDestroys_;
    struct BehaviourEntry {
        Behaviour* behaviour;
        ObjectId owner;
        uint8_t hooks;  // core_detail::kHook*: the per-frame calls its type overrides
    };
    std::vector<BehaviourEntry> behaviours_;      // creation order, every scene
    std::vector<BehaviourEntry> lateBehaviours_;  // those whose type has a LateUpdate, in the same order
    bool anyDestroyed_ = false;

    struct Slot {
        GameObject* obj = nullptr;
        uint32_t generation = 1;
    };
    std::vector<Slot> slots_;
    std::vector<uint32_t> freeSlots_;
    uint64_t nextSeq_ = 1;

    Scheduler scheduler_;
    std::vector<std::unique_ptr<Service>> services_;   // creation order = hook order
    std::unordered_map<std::type_index, Service*> serviceByType_;
    mutable std::mutex serviceMutex_;  // the table above: a worker's TryGet may meet a main-thread Get
    std::thread::id mainThread_ = std::this_thread::get_id();  // the thread that made the runtime
    double fixedAccumulator_ = 0;
};

inline GameObject* Runtime::Resolve(ObjectId id) const {
    if (id.IsNull() || id.index >= slots_.size()) return nullptr;
    const Slot& s = slots_[id.index];
    return s.generation == id.generation ? s.obj : nullptr;
}

template <class T>
T& Runtime::Get() {
    // Only the main thread inserts, so its own lookups cannot race with an insert: no lock for them.
    if (auto it = serviceByType_.find(typeid(T)); it != serviceByType_.end()) return *static_cast<T*>(it->second);
    // Constructed outside the lock: a service's constructor may reach other services.
    auto s = std::make_unique<T>(*this);
    T& ref = *s;
    std::lock_guard lock(serviceMutex_);
    serviceByType_[typeid(T)] = s.get();
    services_.push_back(std::move(s));
    return ref;
}

template <class T>
T* Runtime::TryGet() const {
    std::unique_lock lock(serviceMutex_, std::defer_lock);
    if (std::this_thread::get_id() != mainThread_) lock.lock();  // a worker may meet a main-thread insert
    auto it = serviceByType_.find(typeid(T));
    return it == serviceByType_.end() ? nullptr : static_cast<T*>(it->second);
}

}  // namespace engine
