/*
 * Narrows the process mask to its lowest set bits, at most the number asked for, and puts the old
 * mask back on destruction if the change took effect.
 */
#include "support/restricted_affinity.h"

#include <windows.h>

#include <cstring>

RestrictedAffinity::RestrictedAffinity(int most) {
    DWORD_PTR process_mask = 0;
    DWORD_PTR system_mask = 0;
    // applied_ stays false here, so the destructor never reads the unfilled saved_.
    if (!GetProcessAffinityMask(GetCurrentProcess(), &process_mask, &system_mask)) return;
    std::memcpy(saved_, &process_mask, sizeof process_mask);
    DWORD_PTR narrow = 0;
    for (unsigned cpu = 0; cpu < sizeof narrow * 8 && count_ < static_cast<std::uint32_t>(most); ++cpu) {
        // The one must be as wide as the mask, or shifts past bit 31 would fail.
        const DWORD_PTR bit = DWORD_PTR{1} << cpu;
        if (!(process_mask & bit)) continue;
        narrow |= bit;
        ++count_;
    }
    applied_ = SetProcessAffinityMask(GetCurrentProcess(), narrow) != 0;
}

RestrictedAffinity::~RestrictedAffinity() {
    if (!applied_) return;
    DWORD_PTR saved = 0;
    std::memcpy(&saved, saved_, sizeof saved);
    SetProcessAffinityMask(GetCurrentProcess(), saved);
}
