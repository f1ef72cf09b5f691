// Calls by name, delayed routines and per-frame routines, run at step 4 of the frame in the order they
// become due (ties by scheduling order). Every entry belongs to an object and dies with it. An entry that
// becomes due while step 4 is running (scheduled by another entry) waits for the next frame.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/handle.h"

namespace engine {

class Scheduler {
public:
    using Fn = std::function<void()>;
    // `name` may be empty (an anonymous delayed routine).
    void Schedule(ObjectId owner, const void* component, std::string name, double due, Fn fn);
    void AddRoutine(ObjectId owner, std::function<bool()> step);
    void Cancel(const void* component, const std::string& name);  // name "" cancels all of the component
    bool IsScheduled(const void* component, const std::string& name) const;
    void RunDue(double now);
    void DropDead();  // forget entries whose owner died
    size_t size() const { return entries_.size() + routines_.size(); }
    void Clear() { entries_.clear(); routines_.clear(); }

private:
    struct Entry {
        double due;
        uint64_t seq;
        ObjectId owner;
        const void* component;
        std::string name;
        Fn fn;
        std::shared_ptr<bool> cancelled;  // shared so a cancel reaches an entry already taken out to run
    };
    struct Routine {
        ObjectId owner;
        std::function<bool()> step;
        uint64_t seq;
    };
    std::vector<Entry> entries_;
    std::vector<Entry> running_;  // the due entries of the current RunDue
    std::vector<Routine> routines_;
    uint64_t nextSeq_ = 1;
};

}  // namespace engine
