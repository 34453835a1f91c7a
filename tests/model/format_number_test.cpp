#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "model/asc_number_format.h"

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
                                         UintCase{4294967295u, "4294967295"}));

struct FloatCase {
    float value;
    const char* text;  // as written after the template's "X:  "
};

void PrintTo(const FloatCase& c, std::ostream* out) { *out << '"' << c.text << '"'; }

class FormatFloat : public testing::TestWithParam<FloatCase> {};

TEST_P(FormatFloat, CutsTheExactExpansionAfterSixDigitsAndSignsInPlaceOfTheSpace) {
    std::string out = "X:  ";
    format_float(GetParam().value, out);
    EXPECT_EQ(out, GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Values, FormatFloat,
    testing::Values(FloatCase{0.5f, "X:  0.5"}, FloatCase{1.0f, "X:  1.0"},
                    FloatCase{-0.25f, "X: -0.25"}, FloatCase{0.1f, "X:  0.100000"},
                    FloatCase{1.0f / 3.0f, "X:  0.333333"}, FloatCase{0.70710678f, "X:  0.707106"},
                    FloatCase{-0.0f, "X: -0.0"}, FloatCase{0.0f, "X:  0.0"},
                    FloatCase{-1.0f, "X: -1.0"},
                    // The expansion of 1e-7 never ends within six digits: all six are written.
                    FloatCase{1e-7f, "X:  0.000000"}, FloatCase{-123.75f, "X: -123.75"},
                    // 0.9999999 is 0.99999988079...: cut, not rounded up to 1.0.
                    FloatCase{0.9999999f, "X:  0.999999"},
                    // Whole numbers beyond 32 bits keep their exact digits.
                    FloatCase{1e10f, "X:  10000000000.0"},
                    FloatCase{-std::numeric_limits<float>::max(),
                              "X: -340282346638528859811704183484516925440.0"},
                    // No decimal expansion exists; zero keeps the text readable as a number.
                    FloatCase{std::numeric_limits<float>::infinity(), "X:  0.0"},
                    FloatCase{std::numeric_limits<float>::quiet_NaN(), "X:  0.0"}));

TEST(FormatFloatAlone, PutsTheSignInFrontWhenNoTextPrecedesTheNumber) {
    std::string out;
    format_float(-0.25f, out);
    EXPECT_EQ(out, "-0.25");
}

}  // namespace
