// The CPUs this process may run on narrowed to at most a few of them, for as long as the object
// lives: on Linux the calling thread's set, which the processes it starts meanwhile inherit; on
// Windows the process affinity mask.
#pragma once

#include <cstdint>

class RestrictedAffinity {
public:
    explicit RestrictedAffinity(int most);
    ~RestrictedAffinity();
    RestrictedAffinity(const RestrictedAffinity&) = delete;
    RestrictedAffinity& operator=(const RestrictedAffinity&) = delete;

    bool applied() const { return applied_; }
    // The CPUs left.
    std::uint32_t count() const { return count_; }

private:
    // The set before, as each system keeps it: a cpu_set_t, or the mask.
    alignas(8) unsigned char saved_[128];
    std::uint32_t count_ = 0;
    bool applied_ = false;
};
