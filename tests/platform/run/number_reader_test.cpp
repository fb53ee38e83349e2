// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/run/number_reader.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "tests/support/c_environment.h"

namespace aula {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
// The smallest subnormal, 2^-1074 or about 4.94e-324, the border below which the reader must give
// zero.
constexpr double kSmallest = std::numeric_limits<double>::denorm_min();
// What the variables hold before their first reading, so "unchanged" shows.
constexpr double kDoubleBefore = -777.25;
constexpr short kShortBefore = -777;

// A line source over a fixed list of lines that counts how often it is asked.
class Lines {
 public:
  explicit Lines(std::vector<std::string> lines) : lines_(std::move(lines)) {}
  // The returned function holds a pointer to this object, so the Lines must outlive the reader and
  // stay where it is. The tests declare it before the reader, which is therefore destroyed first.
  NumberReader::LineSource Source() {
    return [this](std::string* line) {
      // Counted before the check for the end, so a request that finds no line counts too: the list
      // {"5\n"} reaches 2 once the second reading runs into the end.
      ++asked_;
      if (next_ == lines_.size()) return false;
      *line = lines_[next_++];
      return true;
    };
  }
  int asked() const { return asked_; }

 private:
  std::vector<std::string> lines_;
  size_t next_ = 0;
  int asked_ = 0;
};

// Stricter than ==, which takes 0.0 and -0.0 as equal and never matches a NaN. Here zeros of
// opposite sign differ, and two NaNs match when their signs do, whatever their other bits.
bool SameDouble(double a, double b) {
  if (std::isnan(a) || std::isnan(b)) {
    return std::isnan(a) && std::isnan(b) && std::signbit(a) == std::signbit(b);
  }
  return std::memcmp(&a, &b, sizeof a) == 0;
}

// One reading of a script and what it leaves: the variable, the unread rest of
// the line and the number of times a line has been asked for so far.
struct Step {
  char format;  // 'f' for "%lf", 'd' for "%d"
  // 1 when a number was stored, 0 when the text did not match, -1 when the input ended before
  // there was a number.
  int result;
  // After a reading that stores nothing this is what the variable held before. A double holds each
  // short exactly, so one field serves both formats.
  double value;  // for 'd', the short's value
  std::string unread;
  // A running total for the whole script, not the requests of this step alone.
  int lines_asked;
};

// The steps run in order on one reader, so each starts from the unread text the step before it
// left.
struct Script {
  const char* name;
  std::vector<std::string> lines;
  std::vector<Step> steps;
};

// GoogleTest finds this by the argument's type and shows the name in place of the object's raw
// bytes.
void PrintTo(const Script& script, std::ostream* out) { *out << script.name; }

class NumberReaderScript : public testing::TestWithParam<Script> {};

TEST_P(NumberReaderScript, GivesEachReadingItsNumber) {
  const Script& script = GetParam();
  Lines lines(script.lines);
  NumberReader reader(lines.Source());
  // Both variables live through the whole script, so a failed reading is checked against the last
  // number stored: after "1,5" gives 1.0, the next reading returns 0 and must leave 1.0 there.
  double real = kDoubleBefore;
  short integer = kShortBefore;
  for (size_t i = 0; i < script.steps.size(); ++i) {
    const Step& step = script.steps[i];
    SCOPED_TRACE("reading " + std::to_string(i + 1));
    if (step.format == 'f') {
      EXPECT_EQ(reader.ReadDouble(&real), step.result);
      EXPECT_TRUE(SameDouble(real, step.value)) << real << " (" << std::hexfloat << real << ")";
    } else {
      EXPECT_EQ(reader.ReadShort(&integer), step.result);
      EXPECT_EQ(integer, step.value);
    }
    EXPECT_EQ(reader.Unread(), step.unread);
    EXPECT_EQ(lines.asked(), step.lines_asked);
  }
}

// A failed reading still consumes the characters that matched: "+IN5" loses "+IN" and leaves "5",
// while "abc" after 30 matches nothing and blocks the later readings. A number that reaches the
// end of its text without a newline makes the reader ask for another line, hence 2 requests for
// "12". If that request fails, digits already read still count, so "1e-" gives 1.0 and returns 1,
// but a lone "+" returns -1.
const Script kDoubleScripts[] = {
    {"DecimalCommaStopsEveryLaterReading",
     {"1,5\n", "2\n"},
     {{'f', 1, 1.0, ",5\n", 1},
      {'f', 0, 1.0, ",5\n", 1},
      {'d', 0, kShortBefore, ",5\n", 1},
      {'f', 0, 1.0, ",5\n", 1}}},
    {"LettersAfterNumberStay",
     {"30abc\n"},
     {{'f', 1, 30.0, "abc\n", 1}, {'f', 0, 30.0, "abc\n", 1}}},
    {"SignAloneFailsThenNextLineIsRead",
     {"+\n", "4\n"},
     {{'f', 0, kDoubleBefore, "\n", 1}, {'f', 1, 4.0, "\n", 2}}},
    {"PointAloneFailsThenNextLineIsRead",
     {".\n", "4\n"},
     {{'f', 0, kDoubleBefore, "\n", 1}, {'f', 1, 4.0, "\n", 2}}},
    {"SignAndPointConsumed", {"-.x\n"}, {{'f', 0, kDoubleBefore, "x\n", 1}}},
    {"SignThenBlankFails", {"- 3\n"}, {{'f', 0, kDoubleBefore, " 3\n", 1}, {'f', 1, 3.0, "\n", 1}}},
    {"PlusInfinity", {"+INF\n"}, {{'f', 1, kInf, "\n", 1}}},
    {"MinusInfinity", {"-INF\n"}, {{'f', 1, -kInf, "\n", 1}}},
    {"MinusNaNKeepsSignBit", {"-NAN\n"}, {{'f', 1, -kNaN, "\n", 1}}},
    {"PlusNaN", {"+NAN\n"}, {{'f', 1, kNaN, "\n", 1}}},
    {"InfinityEndsAfterItsThreeLetters", {"+INFINITY\n"}, {{'f', 1, kInf, "INITY\n", 1}}},
    {"InfinityWithoutSignFails", {"INF\n"}, {{'f', 0, kDoubleBefore, "INF\n", 1}}},
    {"LowerCaseInfinityFails", {"+inf\n"}, {{'f', 0, kDoubleBefore, "inf\n", 1}}},
    {"PartialInfinityConsumesMatchedLetters", {"+IN5\n"}, {{'f', 0, kDoubleBefore, "5\n", 1}}},
    {"PartialNaNConsumesMatchedLetters", {"-NAX\n"}, {{'f', 0, kDoubleBefore, "X\n", 1}}},
    {"TwoNumbersOnOneLine",
     {"1000 0.000001\n"},
     {{'f', 1, 1000.0, " 0.000001\n", 1}, {'f', 1, 0.000001, "\n", 1}}},
    {"EmptyLinesSkipped", {"\n", "\n", " \t \n", "  7.5\n"}, {{'f', 1, 7.5, "\n", 4}}},
    {"LastLineWithoutNewline", {"12"}, {{'f', 1, 12.0, "", 2}, {'f', -1, 12.0, "", 2}}},
    {"EndOfInputLeavesValue",
     {},
     {{'f', -1, kDoubleBefore, "", 1}, {'d', -1, kShortBefore, "", 1}}},
    {"EndAfterNumberAsksOnce",
     {"5\n"},
     {{'f', 1, 5.0, "\n", 1}, {'f', -1, 5.0, "", 2}, {'f', -1, 5.0, "", 2}}},
    {"SignAtEndOfInput", {"+"}, {{'f', -1, kDoubleBefore, "", 2}}},
    {"ExponentWithoutDigits", {"1e\n"}, {{'f', 1, 1.0, "\n", 1}}},
    {"SignedExponentWithoutDigits", {"1e+x\n"}, {{'f', 1, 1.0, "x\n", 1}}},
    {"ExponentAtEndOfInput", {"1e-"}, {{'f', 1, 1.0, "", 2}}},
    {"SecondPointEndsNumber", {"1.2.3\n"}, {{'f', 1, 1.2, ".3\n", 1}, {'f', 1, 0.3, "\n", 1}}},
    {"ForbiddenLetterAfterExponent", {"2.5E3x\n"}, {{'f', 1, 2500.0, "x\n", 1}}},
};
// The names become parts of test names, so they must be letters and digits and unique within their
// table; the prefix keeps apart the EmptyLinesSkipped of both tables.
INSTANTIATE_TEST_SUITE_P(Doubles, NumberReaderScript, testing::ValuesIn(kDoubleScripts),
                         [](const auto& info) { return std::string(info.param.name); });

// An integer out of range is not held at a limit but keeps its low 16 bits, read as a signed
// number: 65537 is 0x10001 and gives 1, 32768 is 0x8000 and gives -32768. This holds past 64 bits
// too: the thirty digits end in 0x0AD2, which is 2770.
const Script kShortScripts[] = {
    {"LowBitsOf65537", {"65537\n"}, {{'d', 1, 1, "\n", 1}}},
    {"MinusOne", {"-1\n"}, {{'d', 1, -1, "\n", 1}}},
    {"Wraps32768", {"32768\n"}, {{'d', 1, -32768, "\n", 1}}},
    {"WrapsMinus32769", {"-32769\n"}, {{'d', 1, 32767, "\n", 1}}},
    {"BeyondThirtyTwoBits", {"4294967297\n"}, {{'d', 1, 1, "\n", 1}}},
    {"ThirtyDigits", {"123456789012345678901234567890\n"}, {{'d', 1, 2770, "\n", 1}}},
    {"PlusSign", {"  +5\n"}, {{'d', 1, 5, "\n", 1}}},
    {"SignThenLetterFails",
     {"-x\n"},
     {{'d', 0, kShortBefore, "x\n", 1}, {'d', 0, kShortBefore, "x\n", 1}}},
    {"PointEndsInteger", {"1.5\n"}, {{'d', 1, 1, ".5\n", 1}, {'f', 1, 0.5, "\n", 1}}},
    {"NoWordsForIntegers", {"+INF\n"}, {{'d', 0, kShortBefore, "INF\n", 1}}},
    {"EmptyLinesSkipped", {"\n", "\n", "12\n"}, {{'d', 1, 12, "\n", 3}}},
};
INSTANTIATE_TEST_SUITE_P(Shorts, NumberReaderScript, testing::ValuesIn(kShortScripts),
                         [](const auto& info) { return std::string(info.param.name); });

// One line read as "%lf" and the double it must give.
struct Conversion {
  std::string text;
  double expected;
};

// Cut to 60 characters because some texts run to thousands of digits.
void PrintTo(const Conversion& conversion, std::ostream* out) {
  *out << conversion.text.substr(0, 60);
}

class NumberReaderConversion : public testing::TestWithParam<Conversion> {};

TEST_P(NumberReaderConversion, StoresTheRoundedValue) {
  Lines lines({GetParam().text + "\n"});
  NumberReader reader(lines.Source());
  double value = kDoubleBefore;
  // Values out of range also count as read: the result is 1 even where the number is held at the
  // largest double or becomes zero.
  ASSERT_EQ(reader.ReadDouble(&value), 1);
  EXPECT_TRUE(SameDouble(value, GetParam().expected))
      << std::hexfloat << value << " instead of " << GetParam().expected;
  // The whole text must be consumed, including digits too far along to change the result.
  EXPECT_EQ(reader.Unread(), "\n");
}

// Two rows show the written exponent overriding the true value: 5000 zeros after the point, a 1
// and e5000 make 0.1, yet give the largest double; 1 with 5000 zeros and e-4990 makes 1e10, yet
// gives zero. A zero significand stays zero under any exponent and keeps its sign.
const Conversion kRangeLimits[] = {
    {"1e400", DBL_MAX},
    {"-1e400", -DBL_MAX},
    {"1e5000", DBL_MAX},
    {"-1e99999999999999999999999999", -DBL_MAX},
    {"2e4932", DBL_MAX},
    {"1.7976931348623157e308", DBL_MAX},
    // Half a unit above the largest double or more rounds to infinity, and is held at the largest.
    {"1.7976931348623159e308", DBL_MAX},
    {"-1.8e308", -DBL_MAX},
    {"1e-5000", 0.0},
    {"-1e-5000", -0.0},
    {"1e-400", 0.0},
    {"1e-99999999999999999999999999", 0.0},
    {"0e5000", 0.0},
    {"-0e5000", -0.0},
    {"0.000e99999999999999999999", 0.0},
    {"000", 0.0},
    // The written exponent decides, whatever the digits before it.
    {"0.0001e4933", DBL_MAX},
    {"100000e-4933", 0.0},
    {"0." + std::string(5000, '0') + "1e5000", DBL_MAX},
    {"1" + std::string(5000, '0') + "e-4990", 0.0},
    // Below the smallest double, even by a little, is zero; from it on, rounded.
    {"3e-324", 0.0},
    {"4.9406564584124654e-324", 0.0},
    {"4.9406564584124655e-324", kSmallest},
    {"5e-324", kSmallest},
    {"1e-323", 2 * kSmallest},
};
INSTANTIATE_TEST_SUITE_P(RangeLimits, NumberReaderConversion, testing::ValuesIn(kRangeLimits));

// Exponents as large as 4001 are still applied exactly: 15 after 4000 zeros, times 10^4001, is
// 1.5. The long text starting 1.000 is 1 + 2^-53, half-way between 1 and the next double, so it
// gives 1.0; a further 1 after 900 zeros must still tip it upwards, so no digit may be dropped
// unseen.
const Conversion kRounding[] = {
    {"0.1", 0x1.999999999999ap-4},
    {".5", 0.5},
    {"5.", 5.0},
    {"-.5e-1", -0.05},
    {"5.e2", 500.0},
    {"+007", 7.0},
    {"0.000001", 0x1.0c6f7a0b5ed8dp-20},
    // 2^53 + 1 lies half-way: ties go to the even neighbour, anything more goes up.
    {"9007199254740993", 9007199254740992.0},
    {"9007199254740993.00000000000000000000001", 9007199254740994.0},
    {"9007199254740995", 9007199254740996.0},
    // The largest subnormal, whose text once hung other converters.
    {"2.2250738585072011e-308", 0x0.fffffffffffffp-1022},
    {"2.2250738585072014e-308", 0x1p-1022},
    {"1.00000000000000011102230246251565404236316680908203125", 1.0},
    {"1.00000000000000011102230246251565404236316680908203125" + std::string(900, '0') + "1",
     0x1.0000000000001p0},
    {"123456789012345678901234567890e-20", 1234567890.1234567890123456789},
    {"0." + std::string(4000, '0') + "15e4001", 1.5},
    {"1" + std::string(4000, '0') + "e-4000", 1.0},
    {std::string(2000, '9') + "e-1700", 1e300},
};
INSTANTIATE_TEST_SUITE_P(Rounding, NumberReaderConversion, testing::ValuesIn(kRounding));

// The result code is ignored, since a failed reading returns -777.25 and so fails the caller's
// comparison.
double ReadOne(const std::string& text) {
  Lines lines({text + "\n"});
  NumberReader reader(lines.Source());
  double value = kDoubleBefore;
  reader.ReadDouble(&value);
  return value;
}

class NumberReaderWithRounding : public aula_test::RoundingDirectionTest {};

// The conversion rounds to nearest whatever direction the arithmetic has been set to,
// and leaves that direction as it found it.
TEST_P(NumberReaderWithRounding, RoundsToNearest) {
  // Without the assertion a direction that could not be set would let the test pass while checking
  // only the default one.
  ASSERT_EQ(std::fesetround(GetParam()), 0);
  // The double nearest 0.1 lies above it, so rounding down or toward zero would give the one
  // below. With -0.1 the mirror case catches rounding up, so the pair covers each direction.
  EXPECT_EQ(ReadOne("0.1"), 0x1.999999999999ap-4);
  EXPECT_EQ(ReadOne("-0.1"), -0x1.999999999999ap-4);
  // An exact tie, which rounding up would take to 9007199254740994.
  EXPECT_EQ(ReadOne("9007199254740993"), 9007199254740992.0);
  EXPECT_EQ(ReadOne("4.9406564584124655e-324"), kSmallest);
  EXPECT_EQ(ReadOne("3e-324"), 0.0);
  EXPECT_EQ(std::fegetround(), GetParam());
}

INSTANTIATE_TEST_SUITE_P(Directions, NumberReaderWithRounding, aula_test::kOtherRoundingDirections);

TEST(NumberReader, ReadsThePointInACommaLocale) {
  aula_test::CommaLocale comma_locale;
  if (!comma_locale.set()) GTEST_SKIP() << "no locale with a decimal comma on this machine";
  EXPECT_EQ(ReadOne("1.5"), 1.5);
  // The comma ends the number even where the locale makes it the decimal point; a conversion that
  // followed the locale would give 1.5 here and 1.0 for the line above.
  EXPECT_EQ(ReadOne("1,5"), 1.0);
}

}  // namespace
}  // namespace aula
