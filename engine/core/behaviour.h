// Behaviours: the components that carry game logic and receive the per-frame calls.
//
// Per frame (architecture "Frame order"): Start once before the first Update, Update, LateUpdate, and the
// trigger hooks during fixed steps. A disabled behaviour or an inactive object gets none of them.
// Calls by name: a behaviour registers methods under names, and Invoke(name, delay) runs one when due
// (step 4 of a frame), never inside the call that scheduled it; it dies with its object.
#pragma once

#include <functional>
#include <string>
#include <unordered_map>

#include "engine/core/object.h"

namespace engine {

class Collider2DBase;  // engine/physics defines the colliders; core only passes them through

class Behaviour : public Component {
public:
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnTriggerEnter2D(Collider2DBase& other) {}
    virtual void OnTriggerStay2D(Collider2DBase& other) {}
    virtual void OnTriggerExit2D(Collider2DBase& other) {}

    // Schedules the method registered under `name`; an unknown name logs a warning and does nothing.
    void Invoke(const std::string& name, float delaySeconds);
    void CancelInvoke(const std::string& name);
    void CancelInvoke();
    bool IsInvoking(const std::string& name) const;

    // A delayed routine: `fn` runs once after `delaySeconds` (step 4), owned by this behaviour's object.
    void After(float delaySeconds, std::function<void()> fn);
    // A routine polled every frame at step 4 until it returns true (a coroutine's "yield return null").
    void EveryFrame(std::function<bool()> step);

    bool started() const { return started_; }

protected:
    void RegisterMethod(const std::string& name, std::function<void()> fn) { methods_[name] = std::move(fn); }

private:
    friend class Runtime;
    friend class Scene;
    // started_ first: it then shares a cache line with Component's flags, which the frame loop reads for
    // every behaviour every frame.
    bool started_ = false;
    std::unordered_map<std::string, std::function<void()>> methods_;
    uint64_t behaviourSeq_ = 0;
};

}  // namespace engine
