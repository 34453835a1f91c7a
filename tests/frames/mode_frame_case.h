// A render mode at a frame counter: the parameter of the frame tests that draw the hand-made
// mesh in several modes and views.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <ostream>
#include <string>
#include <vector>

#include "support/render_mode_cases.h"

struct ModeFrameCase {
    RenderMode mode;
    std::uint32_t frame_counter;
};

inline std::string mode_frame_case_name(const ModeFrameCase& c) {
    return render_mode_case_name(c.mode) + "AtFrame" + std::to_string(c.frame_counter);
}

inline void PrintTo(const ModeFrameCase& c, std::ostream* out) { *out << mode_frame_case_name(c); }

// Every mode at every frame counter.
inline std::vector<ModeFrameCase> mode_frame_cases(
    std::initializer_list<RenderMode> modes, std::initializer_list<std::uint32_t> frame_counters) {
    std::vector<ModeFrameCase> cases;
    for (const RenderMode mode : modes) {
        for (const std::uint32_t frame_counter : frame_counters) {
            cases.push_back({mode, frame_counter});
        }
    }
    return cases;
}

struct ModeFrameCaseName {
    std::string operator()(const testing::TestParamInfo<ModeFrameCase>& info) const {
        return mode_frame_case_name(info.param);
    }
};
