// Misc::Extensions: the game's small general library: random picks and shuffles over the process's seeded
// random source (engine Runtime::random, so runs repeat under --seed), list helpers, children of a
// transform, vector component replacement, a text update that skips unchanged text, and a delayed call.
//
// Random order gives every element a fresh random 128-bit key and sorts by it. GetRandomElems is the one
// operation of the game that raises an error: Misc::ListError "List member is not enough" when the list
// is shorter than the number asked for.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <span>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/random.h"
#include "engine/core/runtime.h"

namespace game::Misc {

class ListError : public std::runtime_error {
  public:
    ListError() : std::runtime_error("List member is not enough") {}
};

// A routine that waits `delay` seconds of game time and then calls `action` (if any). It runs only once a
// behaviour starts it, and belongs to that behaviour's object (it dies with it); it runs at most once:
// starting it again does nothing (a finished routine cannot be rewound).
class DelayRoutine {
  public:
    DelayRoutine(std::function<void()> action, float delay) : action_(std::move(action)), delay_(delay) {}
    void Start(engine::Behaviour& owner);
    bool started() const { return started_; }
    float delay() const { return delay_; }

  private:
    std::function<void()> action_;
    float delay_;
    bool started_ = false;
};

struct Extensions {
    // ---- random (the engine's source)
    template <class T>
    static std::vector<T> GetRandomElems(const std::vector<T>& list, int num);
    template <class T>
    static T GetRandomOne(const std::vector<T>& list) {
        return GetRandomElems(list, 1).front();
    }
    // All weights 0 (index -1) throws std::out_of_range, as indexing the list by -1 would.
    template <class T>
    static T GetRandomByWeight(const std::vector<T>& list, const std::vector<int>& weightList) {
        return list.at(size_t(RandomIndexByWeight(weightList)));
    }
    static int RandomIndexByWeight(const std::vector<int>& weights);
    // The index for a given draw a (0 <= a < sum): the first i with a < weights[0] + ... + weights[i]; -1 if
    // none.
    static int IndexForDraw(const std::vector<int>& weights, int64_t a);
    template <class T>
    static std::vector<T> DisOrderedList(const std::vector<T>& list);
    template <class T>
    static const T& RandomOne(std::span<const T> values) {
        if (values.empty()) throw std::out_of_range("RandomOne: the array is empty");
        return values[size_t(engine::Runtime::Current().random.Range(0, int(values.size())))];
    }
    template <class T>
    static const T& RandomOne(const std::vector<T>& values) {
        return RandomOne(std::span<const T>(values));
    }

    // ---- lists
    template <class T, class... V>
    static std::vector<T> GetExtendedList(const std::vector<T>& list, V&&... values) {
        std::vector<T> out(list);
        out.reserve(list.size() + sizeof...(values));
        (out.push_back(std::forward<V>(values)), ...);
        return out;
    }

    // ---- children
    static void ClearChildren(engine::Transform& transform);           // destroyed at the end of the frame
    static void ClearChildrenImmediate(engine::Transform& transform);  // destroyed at once
    static std::vector<engine::Transform*> GetChildren(const engine::Transform& transform);

    // ---- vectors
    static engine::Vec3 ReplaceX(engine::Vec3 v, float x) { return {x, v.y, v.z}; }
    static engine::Vec3 ReplaceY(engine::Vec3 v, float y) { return {v.x, y, v.z}; }
    static engine::Vec3 ReplaceZ(engine::Vec3 v, float z) { return {v.x, v.y, z}; }

    // ---- text: sets only when different, so an unchanged text is not re-laid out. Works with a component
    // that has text()/SetText(...) or a public `text` member.
    template <class TextLike>
    static void TextLazyUpdate(TextLike& text, const std::string& content) {
        if constexpr (requires { text.SetText(content); }) {
            if (text.text() != content) text.SetText(content);
        } else {
            if (text.text != content) text.text = content;
        }
    }

    // ---- delayed call
    static DelayRoutine ExecuteDelay(std::function<void()> action, float delay) {
        return DelayRoutine(std::move(action), delay);
    }

  private:
    template <class T>
    static std::vector<std::pair<std::pair<uint64_t, uint64_t>, size_t>> RandomKeys(
        const std::vector<T>& list);
};

template <class T>
std::vector<std::pair<std::pair<uint64_t, uint64_t>, size_t>> Extensions::RandomKeys(
    const std::vector<T>& list) {
    engine::Random& rng = engine::Runtime::Current().random;
    std::vector<std::pair<std::pair<uint64_t, uint64_t>, size_t>> keyed;
    keyed.reserve(list.size());
    for (size_t i = 0; i < list.size(); ++i) {
        const uint64_t hi = rng.NextU64();
        const uint64_t lo = rng.NextU64();
        keyed.push_back({{hi, lo}, i});
    }
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    return keyed;
}

template <class T>
std::vector<T> Extensions::GetRandomElems(const std::vector<T>& list, int num) {
    if (num <= 0) return {};  // asking for none (or fewer) gives none, as taking a negative count does
    if (list.size() < size_t(num)) throw ListError();
    auto keyed = RandomKeys(list);
    std::vector<T> out;
    out.reserve(size_t(num));
    for (int k = 0; k < num; ++k) out.push_back(list[keyed[size_t(k)].second]);
    return out;
}

template <class T>
std::vector<T> Extensions::DisOrderedList(const std::vector<T>& list) {
    auto keyed = RandomKeys(list);
    std::vector<T> out;
    out.reserve(list.size());
    for (const auto& k : keyed) out.push_back(list[k.second]);
    return out;
}

}  // namespace game::Misc
