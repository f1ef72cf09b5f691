#include "game/state/extensions.h"

#include "engine/core/log.h"

namespace game::Misc {

void DelayRoutine::Start(engine::Behaviour& owner) {
    if (started_) {
        engine::Log::Warning("state", "a delayed call was started twice; it runs only once");
        return;
    }
    started_ = true;
    // Step one waits (the scheduler holds the call); step two calls the action, if any, and ends.
    owner.After(delay_, [action = action_] {
        if (action) action();
    });
}

int Extensions::IndexForDraw(const std::vector<int>& weights, int64_t a) {
    int64_t running = 0;
    for (size_t i = 0; i < weights.size(); ++i) {
        running += weights[i];
        if (a < running) return int(i);
    }
    return -1;
}

int Extensions::RandomIndexByWeight(const std::vector<int>& weights) {
    int64_t sum = 0;
    for (int w : weights) sum += w;
    // Uniform over [0, sum); a sum of 0 (or less) draws 0, which then matches no index.
    int64_t a = 0;
    if (sum > 0) a = int64_t(engine::Runtime::Current().random.NextU64() % uint64_t(sum));
    return IndexForDraw(weights, a);
}

void Extensions::ClearChildren(engine::Transform& transform) {
    // Collect first: destroying must not disturb the walk over the children.
    for (engine::Transform* child : GetChildren(transform))
        child->gameObject().runtime().Destroy(child->gameObject());
}

void Extensions::ClearChildrenImmediate(engine::Transform& transform) {
    for (engine::Transform* child : GetChildren(transform))
        child->gameObject().runtime().DestroyImmediate(child->gameObject());
}

std::vector<engine::Transform*> Extensions::GetChildren(const engine::Transform& transform) {
    return transform.children();
}

}  // namespace game::Misc
