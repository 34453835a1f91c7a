// Names of parameterised test cases from the text that tells a case, so that a failure reads
// as the case ("NodesOfObject/Corner0AtX950") and not as its index.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

// Letters and digits kept, every word begun with a capital, everything else dropped:
// "corner 0 at x 950" becomes "Corner0AtX950".
std::string case_name(std::string_view text);

// The name generator for cases that carry their description in a field `what`.
struct CaseNameFromWhat {
    template <typename Case>
    std::string operator()(const testing::TestParamInfo<Case>& info) const {
        return case_name(info.param.what);
    }
};
