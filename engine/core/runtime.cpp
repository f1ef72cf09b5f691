// The frame loop, object table, scene switching and build scopes. See runtime.h for the frame order.
#include "engine/core/runtime.h"

#include <algorithm>
#include <cassert>
#include <chrono>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/threads.h"

namespace engine {

namespace {
// Not owned here: the constructor stores it and the destructor clears it, so one Runtime can
// follow another in the same process.
Runtime* g_current = nullptr;
}

// Takes just three values, 0, 0.9 and 1, with no steps between. done_ is tested first, so a
// request for an unknown index reports 1 at once.
float AsyncLoad::progress() const {
    if (done_) return 1.f;
    return prepared_ ? 0.9f : 0.f;
}

Runtime::Runtime(RuntimeConfig config)
    : random(config.seed),
      clock(config.clock),
      screen(config.screen),
      frameTime(config.frameTime),
      deterministicLoads(config.deterministicLoads) {
    assert(!g_current && "only one Runtime may exist at a time");
    g_current = this;
    // Both scenes get build index -1, which sceneDef() rejects, so they never match a listed
    // scene. The empty active scene lets CreateObject work before the first load.
    persistent_ = std::make_unique<Scene>(*this, -1, "DontDestroyOnLoad", true);
    active_ = std::make_unique<Scene>(*this, -1, "", false);
    slots_.push_back({});  // index 0 is never used, so a zero id stays null
}

Runtime::~Runtime() {
    // The worker's context points at this Runtime, and destroying a std::thread that is still
    // joinable terminates the process, so the join comes before any teardown.
    if (pendingLoad_ && pendingLoad_->worker_.joinable()) pendingLoad_->worker_.join();
    // Scenes end while the services still exist, because EndScene and FinishDestroy call service
    // hooks.
    EndScene(active_);
    EndScene(persistent_);
    scheduler_.Clear();
    while (!services_.empty()) services_.pop_back();  // reverse creation order
    serviceByType_.clear();
    g_current = nullptr;
}

Runtime& Runtime::Current() {
    assert(g_current && "no Runtime exists");
    return *g_current;
}
Runtime* Runtime::CurrentOrNull() { return g_current; }

// ---- scenes ------------------------------------------------------------------------------------------

void Runtime::SetSceneList(std::vector<SceneDef> scenes) { sceneDefs_ = std::move(scenes); }

const SceneDef* Runtime::sceneDef(int index) const {
    if (index < 0 || index >= int(sceneDefs_.size())) return nullptr;
    return &sceneDefs_[size_t(index)];
}

void Runtime::LoadScene(int buildIndex) {
    if (!sceneDef(buildIndex)) {
        Log::Warning("core", "LoadScene: no scene with build index " + std::to_string(buildIndex));
        return;
    }
    // Only records the request. EndFrame carries it out, so the caller's scene stays intact for
    // the rest of the frame.
    pendingIndex_ = buildIndex;
}

void Runtime::StartWithScene(int buildIndex) {
    if (!sceneDef(buildIndex)) {
        Log::Warning("core", "StartWithScene: no scene with build index " + std::to_string(buildIndex));
        return;
    }
    const SceneDef& def = sceneDefs_[size_t(buildIndex)];
    std::shared_ptr<void> prepared;
    // Runs on the calling thread and blocks until the preparation is finished; its result is
    // handed on to the scene's build function.
    if (def.prepare) prepared = def.prepare({buildIndex, screen.width, screen.height, this});
    ActivateScene(buildIndex, std::move(prepared));
}

std::shared_ptr<AsyncLoad> Runtime::LoadSceneAsync(int buildIndex) {
    auto op = std::make_shared<AsyncLoad>();
    op->index_ = buildIndex;
    const SceneDef* def = sceneDef(buildIndex);
    if (!def) {
        Log::Warning("core", "LoadSceneAsync: no scene with build index " + std::to_string(buildIndex));
        op->done_ = true;  // nothing will come of it; callers waiting on isDone do not hang
        return op;
    }
    // Replacing pendingLoad_ may drop the last reference to the earlier load, whose thread must
    // not be joinable when destroyed. The calling thread waits here until that preparation ends.
    if (pendingLoad_ && pendingLoad_->worker_.joinable()) pendingLoad_->worker_.join();
    if (def->prepare) {
        auto prepare = def->prepare;
        const SceneLoadContext ctx{buildIndex, screen.width, screen.height, this};
        // The closures hold a plain pointer because deferred_ is a member of the load: a
        // shared_ptr inside it would keep the load alive in a cycle. pendingLoad_ keeps the object
        // alive meanwhile.
        AsyncLoad* raw = op.get();
        if constexpr (kWorkerThreads) {
            op->worker_ = std::thread([raw, prepare, ctx] {
                raw->result_ = prepare(ctx);
                // Must follow the write to result_. The atomic store publishes the result, and
                // EndFrame takes result_ only after it has seen prepared_ set.
                raw->prepared_ = true;
            });
        } else {
            // Without threads the preparation runs at the end of this frame, after it was drawn.
            op->deferred_ = [raw, prepare, ctx] {
                raw->result_ = prepare(ctx);
                raw->prepared_ = true;
            };
        }
    } else {
        // With nothing to prepare, the scene can activate at the end of the current frame, unless
        // allowSceneActivation is switched off before then.
        op->prepared_ = true;
    }
    pendingLoad_ = op;
    return op;
}

// Moves the whole tree that contains obj, not just obj and its children: passing a grandchild
// carries its topmost ancestor and all siblings along. Objects already in the persistent scene are
// left alone.
void Runtime::DontDestroyOnLoad(GameObject& obj) {
    GameObject* root = &obj;
    while (root->transform.parent()) root = &root->transform.parent()->gameObject();
    Scene* from = root->scene();
    if (!from || from == persistent_.get()) return;
    std::vector<GameObject*> subtree{root};
    for (size_t i = 0; i < subtree.size(); ++i)
        for (Transform* c : subtree[i]->transform.children()) subtree.push_back(&c->gameObject());
    for (GameObject* g : subtree) {
        auto it = std::find_if(from->objects_.begin(), from->objects_.end(),
                               [g](const std::unique_ptr<GameObject>& p) { return p.get() == g; });
        if (it == from->objects_.end()) continue;
        g->scene_ = persistent_.get();
        // Only ownership moves. The object keeps its address and id, so existing pointers, ids and
        // behaviour entries stay valid. The erase that follows removes the emptied unique_ptr.
        persistent_->objects_.push_back(std::move(*it));
        from->objects_.erase(it);
    }
}

// The old scene is torn down completely before the new one is built, so their objects never
// coexist. Services hear of the new scene after EndBuild, by which time its components have been
// awoken, unless an outer build scope is still open.
void Runtime::ActivateScene(int index, std::shared_ptr<void> prepared) {
    EndScene(active_);
    const SceneDef& def = sceneDefs_[size_t(index)];
    active_ = std::make_unique<Scene>(*this, index, def.name, false);
    BeginBuild();
    Scene* previousBuilding = building_;
    // CreateObject places parentless objects in building_, and the earlier value is put back
    // afterwards so that nested builds keep their target.
    building_ = active_.get();
    if (def.build) def.build(*active_, std::move(prepared));
    building_ = previousBuilding;
    EndBuild();
    for (auto& s : services_) s->OnSceneActivated(*active_);
}

// Empties the scene but leaves the Scene object itself in place; ActivateScene then replaces it.
void Runtime::EndScene(std::unique_ptr<Scene>& scene) {
    if (!scene) return;
    for (auto& s : services_) s->OnSceneEnding(*scene);
    // Destroy roots one by one; each takes its subtree with it.
    std::vector<ObjectId> roots;
    // Ids are kept instead of pointers because a hook run for one root may destroy another.
    // Resolve then returns null and that root is skipped.
    for (GameObject* r : scene->roots()) roots.push_back(r->id());
    for (ObjectId id : roots)
        if (GameObject* g = Resolve(id)) FinishDestroy(*g, false);
    scene->objects_.clear();
    scheduler_.DropDead();
    // The entries are judged by owner id alone, since the behaviours they point to may already be
    // freed.
    std::erase_if(behaviours_, [this](const BehaviourEntry& e) { return !Alive(e.owner); });
    std::erase_if(lateBehaviours_, [this](const BehaviourEntry& e) { return !Alive(e.owner); });
}

// ---- objects -----------------------------------------------------------------------------------------

ObjectId Runtime::Register(GameObject* obj) {
    uint32_t index;
    if (!freeSlots_.empty()) {
        // A reused slot keeps the generation that Unregister raised. If slot 5 held id {5, 1}, its
        // next object gets {5, 2}, and the old id no longer resolves.
        index = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        index = uint32_t(slots_.size());
        slots_.push_back({});
    }
    slots_[index].obj = obj;
    return {index, slots_[index].generation};
}

void Runtime::Unregister(GameObject& obj) {
    const ObjectId id = obj.id_;
    // Null, out-of-range and stale ids stop here, so a second call for the same object cannot put
    // its slot on the free list twice.
    if (id.index == 0 || id.index >= slots_.size() || slots_[id.index].generation != id.generation) return;
    slots_[id.index].obj = nullptr;
    // On wrap-around the generation skips 0 and restarts at 1.
    if (++slots_[id.index].generation == 0) slots_[id.index].generation = 1;
    freeSlots_.push_back(id.index);
}

GameObject& Runtime::CreateObject(std::string name, Transform* parent) {
    Scene* scene = parent ? parent->gameObject().scene() : (building_ ? building_ : active_.get());
    auto obj = std::make_unique<GameObject>(*this, scene, std::move(name));
    // Stays valid after the unique_ptr is moved into the scene, because the object itself does not
    // move.
    GameObject& ref = *obj;
    ref.id_ = Register(obj.get());
    ref.seq_ = nextSeq_++;
    scene->objects_.push_back(std::move(obj));
    if (parent) ref.transform.SetParent(parent, false);
    return ref;
}

// Only flags the subtree. Until EndFrame collects it, the ids still resolve and no OnDisable or
// OnDestroy has run, which is why the update loops also test destroyed_.
void Runtime::Destroy(GameObject& obj) {
    if (obj.destroyed_) return;
    std::vector<GameObject*> stack{&obj};
    while (!stack.empty()) {
        GameObject* g = stack.back();
        stack.pop_back();
        g->destroyed_ = true;
        for (Transform* c : g->transform.children()) stack.push_back(&c->gameObject());
    }
    anyDestroyed_ = true;
}

void Runtime::Destroy(GameObject& obj, float delay) {
    if (delay <= 0) return Destroy(obj);
    // Stores an absolute time and an id, so the object may die earlier without harm. At time 10
    // with a delay of 0.5, the first frame whose time reaches 10.5 destroys it.
    delayedDestroys_.push_back({time.time + double(delay), obj.id()});
}

void Runtime::DestroyImmediate(GameObject& obj) {
    FinishDestroy(obj);
}

void Runtime::FinishDestroy(GameObject& obj, bool freeNow) {
    // Subtree in pre-order; mark everything first so hooks see a consistent "being destroyed" state.
    std::vector<GameObject*> subtree{&obj};
    // The list grows while it is scanned, hence the index loop. Each object lands after its
    // parent, so hooks run for parents before their children.
    for (size_t i = 0; i < subtree.size(); ++i)
        for (Transform* c : subtree[i]->transform.children()) subtree.push_back(&c->gameObject());
    for (GameObject* g : subtree) g->destroyed_ = true;
    for (GameObject* g : subtree) {
        // Raw pointers are copied first so that a hook adding a component cannot invalidate this
        // iteration.
        std::vector<Component*> comps;
        for (auto& c : g->components_) comps.push_back(c.get());
        for (Component* c : comps)
            if (c->enabledCalled_) {
                // Cleared before the call, so a nested destroy from inside OnDisable does not call
                // it again. All components of an object are disabled before the first OnDestroy.
                c->enabledCalled_ = false;
                c->OnDisable();
            }
        for (Component* c : comps)
            if (c->awoken_) c->OnDestroy();
        for (auto& s : services_) s->OnObjectDestroyed(*g);
    }
    // Ids are released only after all hooks have run, so hooks can still resolve any object of the
    // subtree.
    for (GameObject* g : subtree) Unregister(*g);
    if (Transform* p = obj.transform.parent()) {
        auto& sib = p->children_;
        // Only the top object needs unlinking from a surviving parent; the links below it
        // disappear with the subtree.
        sib.erase(std::find(sib.begin(), sib.end(), &obj.transform));
        obj.transform.parent_ = nullptr;
    }
    // Free the memory: remove the subtree's objects from their scene. Callers that end many subtrees at
    // once (scene end, end of frame) free them in one pass afterwards instead of one scan per subtree.
    Scene* scene = obj.scene();
    if (scene && freeNow) {
        // Both tests matter: an object flagged by Destroy but not yet finished still resolves, and
        // must stay until its hooks have run.
        auto dead = [this](const std::unique_ptr<GameObject>& p) { return p->destroyed_ && !Resolve(p->id_); };
        std::erase_if(scene->objects_, dead);
    }
}

void Runtime::CollectDestroyed(Scene& scene) {
    // Roots of destroyed subtrees: destroyed objects whose parent is not destroyed.
    std::vector<ObjectId> roots;
    for (auto& o : scene.objects_)
        if (o->destroyed_ && (!o->transform.parent() || !o->transform.parent()->gameObject().destroyed_))
            roots.push_back(o->id_);
    for (ObjectId id : roots)
        if (GameObject* g = Resolve(id)) FinishDestroy(*g, false);
    // Objects that a hook flagged during this pass still resolve, so they survive until the next
    // collection.
    std::erase_if(scene.objects_,
                  [this](const std::unique_ptr<GameObject>& p) { return p->destroyed_ && !Resolve(p->id_); });
}


GameObject* Runtime::Find(const std::string& nameOrPath) const {
    // An active match in the persistent scene beats an inactive one in the active scene. The first
    // inactive match is returned only when neither scene yields an active one.
    GameObject* inactive = nullptr;
    for (Scene* s : {active_.get(), persistent_.get()}) {
        GameObject* g = s->Find(nameOrPath);
        if (g && g->activeInHierarchy()) return g;
        if (g && !inactive) inactive = g;
    }
    return inactive;
}

// ---- lifecycle ---------------------------------------------------------------------------------------

void Runtime::BeginBuild() { ++buildDepth_; }

void Runtime::EndBuild() {
    assert(buildDepth_ > 0);
    if (--buildDepth_ > 0) return;
    // The lists are taken out before any Awake runs, because Awake may open its own build scope
    // and queue more components.
    auto pending = std::move(pendingAwake_);
    auto owners = std::move(pendingAwakeOwners_);
    pendingAwake_.clear();
    pendingAwakeOwners_.clear();
    // The two lists run in parallel. The owner's id is checked before the component is touched,
    // since an earlier Awake may have destroyed it.
    for (size_t i = 0; i < pending.size(); ++i)
        if (Resolve(owners[i])) Awaken(*pending[i]);
}

// Can be called repeatedly: the flags stop a second Awake or OnEnable. A component on an inactive
// object is left unawoken, so a later call can still wake it.
void Runtime::Awaken(Component& c) {
    GameObject& g = *c.owner_;
    if (!g.activeInHierarchy() || g.destroyed_) return;
    if (!c.awoken_) {
        c.awoken_ = true;
        const ObjectId id = g.id();
        c.Awake();
        if (!Resolve(id)) return;  // Awake destroyed its own object at once (a duplicate singleton): c is gone
    }
    // The state is tested again because Awake may have disabled the component or deactivated its
    // object.
    if (c.enabled_ && !c.enabledCalled_ && g.activeInHierarchy() && Resolve(g.id())) {
        c.enabledCalled_ = true;
        c.OnEnable();
    }
}

void Runtime::RegisterBehaviour(Behaviour& b, uint8_t hooks) {
    // Draws from the same counter as CreateObject, so objects and behaviours share one creation
    // order.
    b.behaviourSeq_ = nextSeq_++;
    behaviours_.push_back({&b, b.gameObject().id(), hooks});
    if (hooks & core_detail::kHookLateUpdate) lateBehaviours_.push_back(behaviours_.back());
}

// Neither loop calls a hook the behaviour's type does not override (the call would do nothing): Update
// checks the entry's flags, LateUpdate walks only the behaviours that have one (most have none).
void Runtime::RunUpdate() {
    const size_t n = behaviours_.size();  // behaviours added during Update start next frame
    for (size_t i = 0; i < n; ++i) {
        // A copy, because a behaviour added during Update may reallocate the vector.
        // DestroyImmediate leaves its entries in the list, so the owner is resolved before the
        // behaviour is dereferenced.
        const BehaviourEntry e = behaviours_[i];
        const GameObject* g = Resolve(e.owner);
        if (!g) continue;
        Behaviour& b = *e.behaviour;
        if (g->destroyed_ || !b.awoken_ || !b.isActiveAndEnabled()) continue;
        if (!b.started_) {
            // Start runs right before the first Update, even for types without an Update hook. It
            // may destroy or disable its own behaviour, so both are checked again afterwards.
            b.started_ = true;
            b.Start();
            if (!Resolve(e.owner) || !b.isActiveAndEnabled()) continue;
        }
        if (e.hooks & core_detail::kHookUpdate) b.Update();
    }
}

void Runtime::RunLateUpdate() {
    const size_t n = lateBehaviours_.size();
    for (size_t i = 0; i < n; ++i) {
        const BehaviourEntry e = lateBehaviours_[i];
        const GameObject* g = Resolve(e.owner);
        if (!g) continue;
        Behaviour& b = *e.behaviour;
        // A behaviour added during this frame's Update has not started yet, so its LateUpdate
        // waits until after its Start.
        if (!b.started_ || g->destroyed_ || !b.isActiveAndEnabled()) continue;
        b.LateUpdate();
    }
}

// ---- frame -------------------------------------------------------------------------------------------

void Runtime::Frame() { Frame(frameTime); }

void Runtime::Frame(float dt) {
    using Clock = std::chrono::steady_clock;
    auto ms = [](Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double, std::milli>(b - a).count(); };
    const Clock::time_point t0 = Clock::now();
    time.deltaTime = dt;
    time.time += double(dt);
    clock.AdvanceSeconds(double(dt));

    input.Sample();                                                           // 1
    // Indexed because a hook may create a service through Get, which grows services_ and would
    // invalidate iterators. The new service is then reached in the same pass.
    for (size_t i = 0; i < services_.size(); ++i) services_[i]->AfterInput();

    fixedAccumulator_ += double(dt);                                          // 2
    const double step = double(time.fixedDeltaTime);
    // Time left over carries to the next frame. With a step of 0.02 and frames of 1/60, the first
    // frame runs no step; the second reaches 0.0333, runs one and keeps 0.0133. The 1e-9 absorbs
    // rounding when the sum falls just short of a step.
    while (fixedAccumulator_ + 1e-9 >= step) {
        fixedAccumulator_ -= step;
        time.fixedTime += step;
        time.inFixedStep = true;
        for (size_t i = 0; i < services_.size(); ++i) services_[i]->FixedStep(time.fixedDeltaTime);
        time.inFixedStep = false;
    }

    // Used to detect a scene change. ActivateScene allocates the new scene before the old one is
    // freed, so their addresses differ.
    Scene* sceneThisFrame = active_.get();
    RunUpdate();                                                              // 3
    scheduler_.RunDue(time.time);                                             // 4
    for (size_t i = 0; i < services_.size(); ++i) services_[i]->AfterScheduler(dt);  // 5
    RunLateUpdate();                                                          // 6
    const Clock::time_point t1 = Clock::now();
    if (renderHook) renderHook();                                             // 7
    const Clock::time_point t2 = Clock::now();
    if (active_.get() == sceneThisFrame) active_->started_ = true;
    persistent_->started_ = true;
    EndFrame();                                                               // 8
    lastFrameCost_ = {ms(t0, t1), ms(t1, t2), ms(t2, Clock::now()), active_.get() != sceneThisFrame};
    ++time.frameCount;
}

// Due delayed destroys are flagged first so that they are collected in this same frame, and
// destruction finishes before a scene activation begins.
void Runtime::EndFrame() {
    if (!delayedDestroys_.empty()) {
        std::vector<std::pair<double, ObjectId>> keep;
        for (auto& [due, id] : delayedDestroys_) {
            if (due <= time.time) {
                if (GameObject* g = Resolve(id)) Destroy(*g);
            } else {
                keep.push_back({due, id});
            }
        }
        delayedDestroys_ = std::move(keep);
    }
    if (anyDestroyed_) {
        // Reset before collecting, so that a Destroy called from a hook sets it again and is
        // picked up next frame.
        anyDestroyed_ = false;
        CollectDestroyed(*active_);
        CollectDestroyed(*persistent_);
        scheduler_.DropDead();
        std::erase_if(behaviours_, [this](const BehaviourEntry& e) { return !Alive(e.owner); });
        std::erase_if(lateBehaviours_, [this](const BehaviourEntry& e) { return !Alive(e.owner); });
    }
    for (size_t i = 0; i < services_.size(); ++i) services_[i]->EndOfFrame();

    // Makes prepared_ true before the activation test below, so the load can activate in this
    // frame if allowed.
    if (deterministicLoads && pendingLoad_ && pendingLoad_->worker_.joinable()) pendingLoad_->worker_.join();
    // Exchanging the function for an empty one makes it run once, even if activation is held back
    // for many frames. It is skipped when an immediate load is about to discard its result.
    if (pendingLoad_ && pendingLoad_->deferred_ && pendingIndex_ < 0) std::exchange(pendingLoad_->deferred_, {})();

    if (pendingIndex_ >= 0) {
        const int index = pendingIndex_;
        // Cleared before the scene is built, so a LoadScene call from its build or Awake is kept
        // for the next frame.
        pendingIndex_ = -1;
        if (pendingLoad_) {  // an immediate load supersedes a background one
            if (pendingLoad_->worker_.joinable()) pendingLoad_->worker_.join();
            // Releases callers waiting on isDone, although this load's own scene never activates.
            pendingLoad_->done_ = true;
            pendingLoad_ = nullptr;
        }
        const SceneDef& def = sceneDefs_[size_t(index)];
        std::shared_ptr<void> prepared;
        if (def.prepare) prepared = def.prepare({index, screen.width, screen.height, this});
        ActivateScene(index, std::move(prepared));
    } else if (pendingLoad_ && pendingLoad_->prepared_ && pendingLoad_->allowSceneActivation) {
        // Taken out first so that a LoadSceneAsync made while the new scene is built can store its
        // own request.
        auto op = std::move(pendingLoad_);
        pendingLoad_ = nullptr;
        // prepared_ can be seen before the thread has fully exited, so it still has to be joined.
        if (op->worker_.joinable()) op->worker_.join();
        ActivateScene(op->index_, std::move(op->result_));
        // Set last, so isDone stays false while the new scene's build and Awake calls run.
        op->done_ = true;
    }
}

}  // namespace engine
