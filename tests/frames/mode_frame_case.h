// A render mode at a frame counter: the parameter of the frame tests that draw the hand-made
// mesh in several modes and views.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <ostream>
#include <string>
#include <vector>

struct ModeFrameCase {
    std::uint8_t mode;
    std::uint32_t frame_counter;
};

inline void PrintTo(const ModeFrameCase& c, std::ostream* out) {
    *out << "mode " << int(c.mode) << " at frame " << c.frame_counter;
}

// Every mode at every frame counter.
inline std::vector<ModeFrameCase> mode_frame_cases(std::initializer_list<std::uint8_t> modes,
                                                   std::initializer_list<std::uint32_t> frame_counters) {
    std::vector<ModeFrameCase> cases;
    for (const std::uint8_t mode : modes) {
        for (const std::uint32_t frame_counter : frame_counters) cases.push_back({mode, frame_counter});
    }
    return cases;
}

inline std::string mode_frame_case_name(const testing::TestParamInfo<ModeFrameCase>& info) {
    return "mode" + std::to_string(info.param.mode) + "_frame" + std::to_string(info.param.frame_counter);
}
