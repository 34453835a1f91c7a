#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

#include "model/asc_number_format.h"
#include "support/case_names.h"

namespace {

struct UintCase {
    std::uint32_t value;
    const char* text;
};

void PrintTo(const UintCase& c, std::ostream* out) { *out << c.value; }

class FormatUint : public testing::TestWithParam<UintCase> {};

TEST_P(FormatUint, AppendsDigitsWithoutLeadingZerosSignOrTerminator) {
    std::string out = "n=";
    format_uint(GetParam().value, out);
    EXPECT_EQ(out, std::string("n=") + GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Values, FormatUint,
                         testing::Values(UintCase{0, "0"}, UintCase{7, "7"}, UintCase{10, "10"},
                                         UintCase{65535, "65535"},
                                         UintCase{4294967295u, "4294967295"}),
                         [](const auto& info) { return "Of" + std::string(info.param.text); });

struct FloatCase {
    const char* what;
    float value;
    const char* text;  // as written after the template's "X:  "
};

void PrintTo(const FloatCase& c, std::ostream* out) { *out << c.what << ": \"" << c.text << '"'; }

class FormatFloat : public testing::TestWithParam<FloatCase> {};

TEST_P(FormatFloat, CutsTheExactExpansionAfterSixDigitsAndSignsInPlaceOfTheSpace) {
    std::string out = "X:  ";
    format_float(GetParam().value, out);
    EXPECT_EQ(out, GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Values, FormatFloat,
    testing::Values(FloatCase{"a half", 0.5f, "X:  0.5"}, FloatCase{"one", 1.0f, "X:  1.0"},
                    FloatCase{"minus a quarter", -0.25f, "X: -0.25"},
                    FloatCase{"a tenth", 0.1f, "X:  0.100000"},
                    FloatCase{"a third", 1.0f / 3.0f, "X:  0.333333"},
                    FloatCase{"half the root of two", 0.70710678f, "X:  0.707106"},
                    FloatCase{"minus zero", -0.0f, "X: -0.0"}, FloatCase{"zero", 0.0f, "X:  0.0"},
                    FloatCase{"minus one", -1.0f, "X: -1.0"},
                    // The expansion of 1e-7 never ends within six digits: all six are written.
                    FloatCase{"a ten millionth", 1e-7f, "X:  0.000000"},
                    FloatCase{"minus 123 and three quarters", -123.75f, "X: -123.75"},
                    // 0.9999999 is 0.99999988079...: cut, not rounded up to 1.0.
                    FloatCase{"just below one", 0.9999999f, "X:  0.999999"},
                    // Whole numbers beyond 32 bits keep their exact digits.
                    FloatCase{"ten billion", 1e10f, "X:  10000000000.0"},
                    FloatCase{"the lowest float", -std::numeric_limits<float>::max(),
                              "X: -340282346638528859811704183484516925440.0"},
                    // No decimal expansion exists; zero keeps the text readable as a number.
                    FloatCase{"infinity", std::numeric_limits<float>::infinity(), "X:  0.0"},
                    FloatCase{"not a number", std::numeric_limits<float>::quiet_NaN(), "X:  0.0"}),
    CaseNameFromWhat());

TEST(FormatFloatAlone, PutsTheSignInFrontWhenNoTextPrecedesTheNumber) {
    std::string out;
    format_float(-0.25f, out);
    EXPECT_EQ(out, "-0.25");
}

// The digits beyond 32 bits are the program's own (not every C++ library prints a double's
// fixed digits); they equal this library's for every binary exponent from 32 to 127, with the
// smallest, the largest and mixed significands.
TEST(FormatFloatAlone, WritesTheSameDigitsAsTheLibraryBeyond32Bits) {
    for (int exponent = 32; exponent <= 127; ++exponent) {
        for (std::uint32_t significand : {0x800000u, 0xFFFFFFu, 0xA5A5A5u, 0x800001u}) {
            const float value = std::ldexp(static_cast<float>(significand), exponent - 23);
            char digits[48];
            const auto end = std::to_chars(digits, digits + sizeof digits, static_cast<double>(value),
                                           std::chars_format::fixed, 0).ptr;
            std::string out;
            format_float(value, out);
            EXPECT_EQ(out, std::string(digits, end) + ".0") << "2^" << exponent;
        }
    }
}

}  // namespace
