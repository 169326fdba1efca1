/*
 * Pins how UsingTemplate turns a pattern and a list of number or text values into one string.
 * Tables of pattern, values and expected output feed one parameterised test and are grouped by the
 * rule they show, from rounding and signs to overflow, text fields and escapes. A last test joins
 * seven outputs into one report line and checks its columns. Results are compared in full, so each
 * padding blank counts.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "basics/using_template.h"

namespace kv {
namespace {

// Pattern and result are bare pointers, so they must point at text that outlives the suite, as
// string literals do.
struct TemplateCase {
  const char* pattern;
  std::vector<TemplateValue> values;
  const char* written;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// TemplateCase; without it a failing case would be shown as raw bytes.
void PrintTo(const TemplateCase& c, std::ostream* os) { *os << '"' << c.pattern << '"'; }

class UsingTemplateTest : public testing::TestWithParam<TemplateCase> {};

TEST_P(UsingTemplateTest, WritesTheValuesThroughTheTemplate) {
  const TemplateCase& c = GetParam();
  EXPECT_EQ(UsingTemplate(c.pattern, c.values), c.written);
}

using V = std::vector<TemplateValue>;
using std::string;

// Halves round away from zero: 2.5 gives 3 and -2.5 gives -3. A minus uses up one of the # places,
// so -50 just fills ###, and -0.4 rounds to 0 and loses its sign.
INSTANTIATE_TEST_SUITE_P(
    WholeNumberFields, UsingTemplateTest,
    testing::Values(TemplateCase{"###", V{7.0}, "  7"}, TemplateCase{"###", V{0.0}, "  0"},
                    TemplateCase{"###", V{2.5}, "  3"}, TemplateCase{"###", V{-2.5}, " -3"},
                    TemplateCase{"###", V{2.49}, "  2"}, TemplateCase{"###", V{-0.4}, "  0"},
                    TemplateCase{"###", V{-50.0}, "-50"}, TemplateCase{"#######", V{9999999.0}, "9999999"},
                    TemplateCase{"###_:", V{3.0}, "  3:"}));

// With a single place before the point a minus pushes out the leading zero: -0.5 is -.5 in #.# but
// -0.50 in ##.##. The double nearest 0.15 lies just below it and is still written 0.2, so rounding
// follows the decimal digits and not the binary value.
INSTANTIATE_TEST_SUITE_P(
    Decimals, UsingTemplateTest,
    testing::Values(TemplateCase{"#.#", V{2.0}, "2.0"}, TemplateCase{"#.#", V{0.5}, "0.5"},
                    TemplateCase{"#.#", V{0.0}, "0.0"}, TemplateCase{"#.#", V{-0.5}, "-.5"},
                    TemplateCase{"#.#", V{0.15}, "0.2"}, TemplateCase{"#.#", V{1.05}, "1.1"},
                    // a figure held in single precision rounds as its 7 digits read
                    TemplateCase{"#.#", V{static_cast<double>(1.05f)}, "1.1"},
                    TemplateCase{"#.#", V{-0.04}, "0.0"}, TemplateCase{"##.##", V{0.5}, " 0.50"},
                    TemplateCase{"##.##", V{-0.5}, "-0.50"}, TemplateCase{"#.##", V{0.5}, "0.50"},
                    TemplateCase{"#.##", V{-0.5}, "-.50"}, TemplateCase{".##", V{0.5}, ".50"},
                    TemplateCase{"##.#", V{9.96}, "10.0"}, TemplateCase{"Total ###.", V{5.0}, "Total   5."}));

// The trailing minus is a column of its own, holding - or a blank, so the % never shifts. The
// digits keep all their places: -100 fits ###- although it is too wide for ###.
INSTANTIATE_TEST_SUITE_P(
    SignAfterTheDigits, UsingTemplateTest,
    testing::Values(TemplateCase{"###-%", V{50.0}, " 50 %"}, TemplateCase{"###-%", V{-50.0}, " 50-%"},
                    TemplateCase{"###-%", V{-100.0}, "100-%"}, TemplateCase{"###-%", V{0.0}, "  0 %"},
                    TemplateCase{"     ###-%", V{-7.0}, "       7-%"},
                    TemplateCase{"#.#-", V{-0.5}, "0.5-"}));

// A comma inside the field asks for groups of three wherever it stands and counts as a place
// itself: ######,## is nine columns, which 1234567 fills as 1,234,567.
INSTANTIATE_TEST_SUITE_P(
    Thousands, UsingTemplateTest,
    testing::Values(TemplateCase{"######,##", V{1234567.0}, "1,234,567"},
                    TemplateCase{"######,##", V{12345.0}, "   12,345"},
                    TemplateCase{"######,##", V{999.0}, "      999"},
                    TemplateCase{"######,##", V{-1234.0}, "   -1,234"},
                    TemplateCase{"####    ######,##", V{3.0, 45678.0}, "   3       45,678"},
                    TemplateCase{"##,###.##", V{1234.5}, " 1,234.50"},
                    // a comma that is not followed by digits is ordinary text
                    TemplateCase{"###, ###", V{1.0, 2.0}, "  1,   2"}));

// A number that does not fit is marked with % instead of being cut, and the text behind it moves
// right. The width is judged after rounding: 9.96 becomes 10.0 and no longer fits #.#.
INSTANTIATE_TEST_SUITE_P(
    TooWideForTheField, UsingTemplateTest,
    testing::Values(TemplateCase{"###", V{1234.0}, "%1234"}, TemplateCase{"###", V{-100.0}, "%-100"},
                    TemplateCase{"#.#", V{9.96}, "%10.0"}, TemplateCase{"###-", V{-1234.0}, "%1234-"},
                    TemplateCase{"######,##", V{12345678.0}, "%12,345,678"},
                    TemplateCase{"#######", V{16777216.0}, "%16777216"},
                    TemplateCase{"## items", V{100.0}, "%100 items"},
                    TemplateCase{"###", V{1e30}, "%1E+30"}, TemplateCase{"###", V{-1e30}, "%-1E+30"},
                    TemplateCase{"###-", V{-1e30}, "%1E+30-"},
                    TemplateCase{"###", V{std::numeric_limits<double>::infinity()}, "%3.402823E+38"},
                    TemplateCase{"###", V{std::numeric_limits<double>::quiet_NaN()}, "  0"}));

// A text field is as wide as its two backslashes and the blanks between them; longer texts are
// cut, shorter ones padded. A # that arrives in a value is not read as a field: P# followed by 3
// gives P#3.
INSTANTIATE_TEST_SUITE_P(
    TextFields, UsingTemplateTest,
    testing::Values(TemplateCase{"\\   \\", V{string("ABCDEFG")}, "ABCDE"},
                    TemplateCase{"\\   \\", V{string("AB")}, "AB   "},
                    TemplateCase{"\\\\", V{string("P#")}, "P#"}, TemplateCase{"\\\\", V{string("")}, "  "},
                    TemplateCase{"!", V{string("xyz")}, "x"}, TemplateCase{"!", V{string("")}, " "},
                    TemplateCase{"a\\b", V{}, "a\\b"},  // a lone backslash is text
                    TemplateCase{"  \\\\#", V{string("P#"), 3.0}, "  P#3"},
                    TemplateCase{"\\\\##!", V{string(">("), 7.0, string(")")}, ">( 7)"},
                    TemplateCase{"     \\                \\ #.#", V{string("LEVEL OF THINKING:"), 1.25},
                                 "     LEVEL OF THINKING: 1.3"}));

// An underscore makes the next character plain text and vanishes; as the last character it has
// nothing to act on and stays.
INSTANTIATE_TEST_SUITE_P(
    LiteralsAndEscapes, UsingTemplateTest,
    testing::Values(TemplateCase{"_#_!_\\_\\ ###", V{4.0}, "#!\\\\   4"},
                    TemplateCase{"50_%", V{}, "50%"}, TemplateCase{"end_", V{}, "end_"},
                    TemplateCase{"a.b-c,d", V{}, "a.b-c,d"}));

// A pattern without fields is written once even if values are left, since starting it again would
// never use them up. A number turned into text keeps a blank in front for its sign, which is why 5
// in a ! field shows only a blank.
INSTANTIATE_TEST_SUITE_P(
    FieldsAndValues, UsingTemplateTest,
    testing::Values(
        // text after the last filled field runs to the next field or the end
        TemplateCase{"### items.", V{5.0}, "  5 items."},
        TemplateCase{"### ### ### ", V{1.0, 2.0}, "  1   2 "},
        TemplateCase{"Total: ###", V{}, "Total: "},
        // more values than fields start the template again
        TemplateCase{"## ", V{1.0, 2.0, 3.0}, " 1  2  3 "},
        TemplateCase{"no fields", V{1.0}, "no fields"},
        // a value of the other kind is not lost: a text counts as 0, a
        // number in a text field is its string
        TemplateCase{"###", V{string("abc")}, "  0"}, TemplateCase{"\\  \\", V{5.0}, " 5  "},
        TemplateCase{"\\  \\", V{-12.5}, "-12."}, TemplateCase{"!", V{5.0}, " "}));

// The report record line is seven template outputs; its columns are fixed.
TEST(UsingTemplateRecordLine, KeepsEveryColumnInPlace) {
  std::string line;
  line += UsingTemplate("### ### \\          \\ ", V{12.0, 40.0, string("GEOGRAPHY.QUESTIONS")});
  line += UsingTemplate("\\ \\ ", V{string("PRC")});
  line += UsingTemplate("### ### ### ", V{15.0, 80.0, -5.0});
  line += UsingTemplate("### ### ### ", V{12.0, 3.0, 0.0});
  line += UsingTemplate("#.# ### ### ### ", V{1.55, 0.0, 2.5, 11.5});
  line += UsingTemplate("### \\   \\ \\   \\", V{7.0, string("09:05:04"), string("03-07-2024")});
  line += UsingTemplate("  \\                 \\", V{string("Morning run")});
  EXPECT_EQ(line,
            " 12  40 GEOGRAPHY.QU PRC  15  80  -5  12   3   0 1.6   0   3  12   7 09:05 03-07"
            "  Morning run        ");
  // The seven pieces are 21, 4, 12, 12, 16, 15 and 21 columns wide, 101 together.
  EXPECT_EQ(line.size(), 101u);
}

}  // namespace
}  // namespace kv
