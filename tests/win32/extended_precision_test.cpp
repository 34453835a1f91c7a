// The wider format of the rotation and the solids is long double, formed by the x87 unit. The
// Linux builds run it with a 64-bit significand; the Windows builds must too, or the rotated
// frames would differ. mingw-w64's start-up code resets the unit (fninit), which gives that
// precision whatever the control word the system started the process with.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>

namespace {

TEST(ExtendedPrecision, LongDoubleKeepsAllSixtyFourBitsOfItsSignificand) {
    EXPECT_EQ(LDBL_MANT_DIG, 64);
    volatile long double one = 1.0L;
    volatile long double smallest_step = std::ldexp(1.0L, -63);
    EXPECT_NE(one + smallest_step, one);
}

TEST(ExtendedPrecision, ThePrecisionControlOfTheX87UnitIsSixtyFourBits) {
    unsigned short control = 0;
    asm volatile("fnstcw %0" : "=m"(control));
    EXPECT_EQ(control & 0x0300, 0x0300);
}

}  // namespace
