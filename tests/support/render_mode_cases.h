// Render modes as test parameters, named and printed by their own window texts
// ("DepthClear/FlatShadingWithFloatZBuffer"). Header-only: a program that includes it links the
// pipeline, which holds the texts.
#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "pipeline/render_modes.h"
#include "support/case_names.h"

inline std::string render_mode_case_name(RenderMode mode) {
    return case_name(render_mode_name(mode));
}

inline void PrintTo(RenderMode mode, std::ostream* out) { *out << render_mode_case_name(mode); }

struct RenderModeCaseName {
    std::string operator()(const testing::TestParamInfo<RenderMode>& info) const {
        return render_mode_case_name(info.param);
    }
};
