#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "basics/using_template.h"

namespace kv {
namespace {

struct NumberCase {
  double value;
  const char* text;  // NumberText
};

class NumberTextTest : public testing::TestWithParam<NumberCase> {};

TEST_P(NumberTextTest, WritesTheNumberAndItsStringWithoutTheTrailingBlank) {
  const NumberCase& c = GetParam();
  EXPECT_EQ(NumberText(c.value), c.text) << "value " << c.value;
  const std::string text = c.text;
  EXPECT_EQ(NumberString(c.value), text.substr(0, text.size() - 1)) << "value " << c.value;
}

constexpr double kInf = std::numeric_limits<double>::infinity();

INSTANTIATE_TEST_SUITE_P(
    WholeNumbers, NumberTextTest,
    testing::Values(NumberCase{0, " 0 "}, NumberCase{5, " 5 "}, NumberCase{-12, "-12 "},
                    NumberCase{30, " 30 "}, NumberCase{200, " 200 "},
                    NumberCase{9999999, " 9999999 "}, NumberCase{-9999999, "-9999999 "},
                    NumberCase{-0.0, " 0 "}));

INSTANTIATE_TEST_SUITE_P(
    Fractions, NumberTextTest,
    testing::Values(NumberCase{0.5, " .5 "}, NumberCase{2.5, " 2.5 "}, NumberCase{-0.25, "-.25 "},
                    NumberCase{100.5, " 100.5 "}, NumberCase{3.14159265, " 3.141593 "},
                    NumberCase{1234567.8, " 1234568 "}, NumberCase{1.0 / 3, " .3333333 "},
                    NumberCase{2.0 / 3, " .6666667 "}, NumberCase{0.1 + 0.2, " .3 "},
                    NumberCase{0.12345678, " .1234568 "},
                    // a float handed in as double still reads as its 7 digits
                    NumberCase{static_cast<double>(1.05f), " 1.05 "}));

INSTANTIATE_TEST_SUITE_P(
    SmallMagnitudes, NumberTextTest,
    testing::Values(NumberCase{0.0123, " .0123 "}, NumberCase{0.001, " .001 "},
                    NumberCase{1e-7, " .0000001 "}, NumberCase{1.0 / 30, " .0333333 "},
                    NumberCase{1e-8, " 1E-08 "}, NumberCase{-1.5e-12, "-1.5E-12 "},
                    NumberCase{0.0012345, " .0012345 "}, NumberCase{0.00012345, " .0001235 "}));

// Below 1 the fixed form holds at most 7 places after the point; the E
// form comes only when the first significant digit lies beyond them.
INSTANTIATE_TEST_SUITE_P(
    SevenPlacesBelowOne, NumberTextTest,
    testing::Values(NumberCase{1.0 / 70, " .0142857 "}, NumberCase{1.0 / 300, " .0033333 "},
                    NumberCase{0.0123, " .0123 "}, NumberCase{1e-8, " 1E-08 "},
                    NumberCase{0.5, " .5 "}, NumberCase{-1.0 / 70, "-.0142857 "},
                    // rounding at the seventh place carries into the sixth
                    NumberCase{0.00999999996, " .01 "}, NumberCase{2.0 / 3e6, " .0000007 "},
                    // rounded to 7 digits the first one comes back to the 7th place
                    NumberCase{9.99999999e-8, " .0000001 "}, NumberCase{9.4e-8, " 9.4E-08 "}));

INSTANTIATE_TEST_SUITE_P(
    ExponentForm, NumberTextTest,
    testing::Values(NumberCase{15000000, " 1.5E+07 "}, NumberCase{10000000, " 1E+07 "},
                    NumberCase{12345678, " 1.234568E+07 "}, NumberCase{-15000000, "-1.5E+07 "},
                    // rounding to 7 digits carries into an eighth
                    NumberCase{99999999, " 1E+08 "}, NumberCase{9999999.6, " 1E+07 "},
                    NumberCase{6.02e23, " 6.02E+23 "}));

INSTANTIATE_TEST_SUITE_P(
    OutOfSingleRange, NumberTextTest,
    testing::Values(NumberCase{kInf, " 3.402823E+38 "}, NumberCase{-kInf, "-3.402823E+38 "},
                    NumberCase{1e300, " 3.402823E+38 "},
                    NumberCase{std::numeric_limits<double>::quiet_NaN(), " 0 "},
                    NumberCase{1e-300, " 0 "}, NumberCase{-1e-300, " 0 "}));

}  // namespace
}  // namespace kv
