// UI events: a list of listeners that a button, toggle, view or popup invokes.
//
// Scene code re-wires some buttons every frame (remove all listeners, add one), so the list must stay
// cheap and predictable under that churn:
//   - AddListener appends and returns an id; RemoveListener(id) and RemoveAllListeners drop entries.
//   - Invoke runs the listeners that were in the list when Invoke began, in the order they were added.
//     A listener that adds or removes listeners changes what the *next* Invoke runs, never the current
//     one, so a handler that re-wires its own button cannot make the click run twice or be skipped.
//   - A listener may be bound to an owner object: it is skipped (and dropped) once that object died,
//     so a handler of a destroyed popup never runs against freed state.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/object.h"

namespace engine {

using ListenerId = uint64_t;

template <class... Args>
class UiEvent {
public:
    using Fn = std::function<void(Args...)>;

    ListenerId AddListener(Fn fn) { return Add(std::move(fn), ObjectId{}); }
    // A listener that lives as long as `owner`'s object.
    ListenerId AddListener(const Component& owner, Fn fn) { return Add(std::move(fn), owner.gameObject().id()); }
    ListenerId AddListener(const GameObject& owner, Fn fn) { return Add(std::move(fn), owner.id()); }

    void RemoveListener(ListenerId id) {
        std::erase_if(entries_, [id](const Entry& e) { return e.id == id; });
    }
    void RemoveAllListeners() { entries_.clear(); }
    int listenerCount() const {
        int n = 0;
        for (const Entry& e : entries_)
            if (e.owner.IsNull() || IsAlive(e.owner)) ++n;
        return n;
    }

    void Invoke(Args... args) {
        if (entries_.empty()) return;
        // The snapshot keeps each listener's function alive even if it removes itself mid-call.
        std::vector<Entry> snapshot = entries_;
        bool anyDead = false;
        for (const Entry& e : snapshot) {
            if (!e.owner.IsNull() && !IsAlive(e.owner)) {
                anyDead = true;
                continue;
            }
            (*e.fn)(args...);
        }
        if (anyDead) std::erase_if(entries_, [](const Entry& e) { return !e.owner.IsNull() && !IsAlive(e.owner); });
    }

private:
    struct Entry {
        ListenerId id;
        std::shared_ptr<Fn> fn;
        ObjectId owner;
    };
    ListenerId Add(Fn fn, ObjectId owner) {
        const ListenerId id = nextId_++;
        entries_.push_back({id, std::make_shared<Fn>(std::move(fn)), owner});
        return id;
    }
    std::vector<Entry> entries_;
    ListenerId nextId_ = 1;
};

}  // namespace engine
