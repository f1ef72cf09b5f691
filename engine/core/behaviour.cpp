#include "engine/core/behaviour.h"

#include "engine/core/log.h"
#include "engine/core/runtime.h"

namespace engine {

void Behaviour::Invoke(const std::string& name, float delaySeconds) {
    auto it = methods_.find(name);
    if (it == methods_.end()) {
        Log::Warning("core", std::string("Invoke: ") + TypeName() + " has no method named '" + name + "'");
        return;
    }
    Runtime& r = runtime();
    auto fn = it->second;
    r.scheduler().Schedule(gameObject().id(), this, name, r.time.time + double(delaySeconds),
                           [this, fn] {
                               // A call by name only runs on an enabled-or-not behaviour of a live object,
                               // as the engine's Invoke does; the object check is done by the scheduler.
                               fn();
                           });
}

void Behaviour::CancelInvoke(const std::string& name) { runtime().scheduler().Cancel(this, name); }
void Behaviour::CancelInvoke() { runtime().scheduler().Cancel(this, ""); }
bool Behaviour::IsInvoking(const std::string& name) const { return runtime().scheduler().IsScheduled(this, name); }

void Behaviour::After(float delaySeconds, std::function<void()> fn) {
    Runtime& r = runtime();
    r.scheduler().Schedule(gameObject().id(), this, "", r.time.time + double(delaySeconds), std::move(fn));
}

void Behaviour::EveryFrame(std::function<bool()> step) {
    runtime().scheduler().AddRoutine(gameObject().id(), std::move(step));
}

}  // namespace engine
