/*
 * Holds timed calls and per-frame routines and runs them from RunDue: first the due calls in
 * order, then one step of each routine. Cancelling only sets a flag, and flagged entries are
 * dropped by a later RunDue or DropDead. Owners are looked up by id right before each call,
 * because an earlier call in the same pass may have ended them.
 */
#include "engine/core/scheduler.h"

#include <algorithm>

#include "engine/core/object.h"

namespace engine {

void Scheduler::Schedule(ObjectId owner, const void* component, std::string name, double due, Fn fn) {
    entries_.push_back(
        {due, nextSeq_++, owner, component, std::move(name), std::move(fn), std::make_shared<bool>(false)});
}

void Scheduler::AddRoutine(ObjectId owner, std::function<bool()> step) {
    routines_.push_back({owner, std::move(step), nextSeq_++});
}

void Scheduler::Cancel(const void* component, const std::string& name) {
    for (auto& e : entries_)
        if (e.component == component && (name.empty() || e.name == name)) *e.cancelled = true;
    for (auto& e : running_)
        if (e.component == component && (name.empty() || e.name == name)) *e.cancelled = true;
}

bool Scheduler::IsScheduled(const void* component, const std::string& name) const {
    // Looks at waiting entries only, so a call that RunDue has taken out to run no longer counts
    // unless it was scheduled again.
    for (auto& e : entries_)
        if (!*e.cancelled && e.component == component && e.name == name) return true;
    return false;
}

void Scheduler::RunDue(double now) {
    // Take the due entries out first, so entries scheduled while they run wait for the next frame.
    running_.clear();
    std::vector<Entry> rest;
    for (auto& e : entries_) {
        if (*e.cancelled) continue;
        (e.due <= now ? running_ : rest).push_back(std::move(e));
    }
    entries_ = std::move(rest);
    std::stable_sort(running_.begin(), running_.end(), [](const Entry& a, const Entry& b) {
        return a.due != b.due ? a.due < b.due : a.seq < b.seq;
    });
    for (size_t i = 0; i < running_.size(); ++i) {
        if (*running_[i].cancelled || !IsAlive(running_[i].owner)) continue;
        Fn fn = running_[i].fn;  // copy: the call may cancel or schedule
        fn();
    }
    running_.clear();

    // Routines added by the calls above are counted and step in this pass; those added by a
    // routine land at n or later and wait for the next.
    const size_t n = routines_.size();
    std::vector<char> finished(n, 0);
    for (size_t i = 0; i < n; ++i) {
        if (!IsAlive(routines_[i].owner)) {
            finished[i] = 1;
            continue;
        }
        auto step = routines_[i].step;  // copy: the routine may add routines (vector may grow)
        finished[i] = step() ? 1 : 0;
    }
    // Removal waits until all steps are done, so the indices in finished keep matching routines_.
    std::vector<Routine> kept;
    for (size_t i = 0; i < routines_.size(); ++i)
        if (i >= n || !finished[i]) kept.push_back(std::move(routines_[i]));
    routines_ = std::move(kept);
}

void Scheduler::DropDead() {
    std::erase_if(entries_, [](const Entry& e) { return *e.cancelled || !IsAlive(e.owner); });
    std::erase_if(routines_, [](const Routine& r) { return !IsAlive(r.owner); });
}

}  // namespace engine
