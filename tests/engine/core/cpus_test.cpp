// Worker pools are sized from the CPUs the process may run on, not from the machine's count.
#include <sched.h>

#include <thread>

#include <gtest/gtest.h>

#include "engine/core/cpus.h"

namespace {

// Narrows the calling thread to the first `n` CPUs it may use and restores the mask afterwards.
class AffinityScope {
public:
    explicit AffinityScope(int n) {
        sched_getaffinity(0, sizeof(saved_), &saved_);
        cpu_set_t narrowed;
        CPU_ZERO(&narrowed);
        int taken = 0;
        for (int cpu = 0; cpu < CPU_SETSIZE && taken < n; ++cpu)
            if (CPU_ISSET(cpu, &saved_)) {
                CPU_SET(cpu, &narrowed);
                ++taken;
            }
        ok_ = taken == n && sched_setaffinity(0, sizeof(narrowed), &narrowed) == 0;
    }
    ~AffinityScope() { sched_setaffinity(0, sizeof(saved_), &saved_); }
    bool ok() const { return ok_; }

private:
    cpu_set_t saved_;
    bool ok_ = false;
};

TEST(Cpus, PoolsFollowTheAffinityMaskAndLeaveOneCpuToTheMainThread) {
    struct Case {
        int allowed, cap, threads;
    };
    for (Case c : {Case{1, 8, 1}, Case{2, 8, 1}, Case{3, 8, 2}, Case{3, 1, 1}}) {
        AffinityScope scope(c.allowed);
        if (!scope.ok()) GTEST_SKIP() << "this machine lets the test use fewer than " << c.allowed << " CPUs";
        EXPECT_EQ(engine::UsableCpuCount(), c.allowed);
        EXPECT_EQ(engine::WorkerThreadCount(c.cap), c.threads) << c.allowed << " CPUs, cap " << c.cap;
    }
}

TEST(Cpus, NeverMoreThanTheMachineHas) {
    const unsigned machine = std::thread::hardware_concurrency();
    if (machine > 0) {
        EXPECT_LE(engine::UsableCpuCount(), int(machine));
    }
    EXPECT_GE(engine::WorkerThreadCount(64), 1);
}

}  // namespace
