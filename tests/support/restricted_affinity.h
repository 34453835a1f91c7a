// The calling thread narrowed to at most a few of the CPUs it may run on, for as long as the
// object lives; the processes it starts meanwhile inherit the narrower set.
#pragma once

#include <sched.h>

#include <cstdint>

class RestrictedAffinity {
public:
    explicit RestrictedAffinity(int most) {
        CPU_ZERO(&saved_);
        sched_getaffinity(0, sizeof saved_, &saved_);
        cpu_set_t narrow;
        CPU_ZERO(&narrow);
        for (int cpu = 0; cpu < CPU_SETSIZE && count_ < most; ++cpu) {
            if (!CPU_ISSET(cpu, &saved_)) continue;
            CPU_SET(cpu, &narrow);
            ++count_;
        }
        applied_ = sched_setaffinity(0, sizeof narrow, &narrow) == 0;
    }
    ~RestrictedAffinity() { sched_setaffinity(0, sizeof saved_, &saved_); }
    RestrictedAffinity(const RestrictedAffinity&) = delete;
    RestrictedAffinity& operator=(const RestrictedAffinity&) = delete;

    bool applied() const { return applied_; }
    // The CPUs left.
    std::uint32_t count() const { return static_cast<std::uint32_t>(count_); }

private:
    cpu_set_t saved_;
    int count_ = 0;
    bool applied_ = false;
};
