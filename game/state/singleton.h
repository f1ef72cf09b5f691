// Misc::Singleton<T> and Misc::SerializedSingleton<T>: self-registering behaviour bases.
//
// When an object with a T is created (its Awake): if a live T is registered, this new object destroys its
// own scene object at once and does nothing more (no AwakeHook); otherwise it registers as Instance() and
// runs AwakeHook(). SerializedSingleton also marks its object to survive scene loads, before AwakeHook.
// An instance whose object died (with its scene) no longer counts, so a reloaded scene registers anew.
//
// The registry is a service of the engine runtime, not a static, so a fresh runtime (a test, a restart)
// starts with no instances. Derived classes put their start-up work in AwakeHook(), never in Awake().
// A duplicate destroys its object inside Awake, so the reference AddComponent returned for it is dead at
// once when it was added outside a build scope; scene builders add inside one, where Awake runs at the end.
#pragma once

#include <typeindex>
#include <unordered_map>

#include "engine/core/behaviour.h"
#include "engine/core/runtime.h"

namespace game::Misc {

// Which component is the registered instance of each singleton type, by its object's generational id.
class SingletonRegistry : public engine::Service {
  public:
    explicit SingletonRegistry(engine::Runtime& runtime) : runtime_(runtime) {}
    // The registered component of `type` if its object is alive, else null.
    engine::Component* Find(std::type_index type) const;
    void Register(std::type_index type, engine::Component& component);

  private:
    struct Slot {
        engine::ObjectId owner;
        engine::Component* component = nullptr;
    };
    engine::Runtime& runtime_;
    std::unordered_map<std::type_index, Slot> slots_;
};

namespace detail {
// Shared body of both bases' Awake; returns true when `self` became the instance.
bool RegisterOrDestroy(engine::Component& self, std::type_index type, bool surviveLoads);
}  // namespace detail

// The one body of both bases: they differ only in whether the registered object survives scene loads.
template <class T, bool SurviveLoads>
class SingletonBehaviour : public engine::Behaviour {
  public:
    // The registered T, or null when none is alive (no runtime: null too).
    static T* Instance() {
        engine::Runtime* r = engine::Runtime::CurrentOrNull();
        if (!r) return nullptr;
        return static_cast<T*>(r->Get<SingletonRegistry>().Find(typeid(T)));
    }

    void Awake() final {
        if (detail::RegisterOrDestroy(*this, typeid(T), SurviveLoads)) AwakeHook();
    }

  protected:
    virtual void AwakeHook() {}
};

template <class T>
using Singleton = SingletonBehaviour<T, false>;
template <class T>
using SerializedSingleton = SingletonBehaviour<T, true>;

}  // namespace game::Misc
