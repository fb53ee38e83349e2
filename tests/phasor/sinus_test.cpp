// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later

// sinus as a whole: two phases a cycle, the deciding key, cycles without limit.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "tests/phasor/phasor_picture.h"
#include "tests/support/peak_memory.h"

namespace aula_test::phasor {
namespace {

const std::string kPrompt1 =
    "Inserire il valore della costante di fase del primo segnale (in gradi):";
const std::string kPrompt2 =
    "Inserire il valore della costante di fase del secondo segnale (in gradi):";
const std::string kKeyMessage = "Premere un tasto qualsiasi per continuare\n";

// The second number is taken from the same line, without waiting for another.
TEST(Sinus, TakesBothPhasesFromOneLine) {
  ProgramRun run = RunSinus("90 30\n", 1);
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(Occurrences(run.out, kPrompt1 + "90 30\n" + kPrompt2 + kKeyMessage), 1);
  EXPECT_EQ(Differences(run.snapshots[2], Picture().StaticFigure({{160, 91}, {289, 166}})), "");
}

// Snapshots of two cycles: 0 title, 1 prompts, 2 static figure, 3 animation
// ended, 4 the deciding key; then 5 prompts, 6 static figure, 7, 8, 9 the end.
constexpr size_t kSecondPrompts = 5;
constexpr size_t kSecondFigure = 6;

TEST(Sinus, RestOfALineThatIsNoNumberMakesEveryLaterReadingFailAtOnce) {
  ProgramRun run = RunProgram("sinus", {.input = "30abc\n45\n60\n", .keys = "x x x x x x b"});
  ASSERT_EQ(run.status, 0) << run.err;
  ASSERT_EQ(run.snapshots.size(), 10u);
  EXPECT_EQ(Occurrences(run.out, kPrompt1 + "30abc\n" + kPrompt2 + kKeyMessage), 1);
  EXPECT_EQ(Occurrences(run.out, kPrompt1 + kPrompt2 + kKeyMessage), 1);
  EXPECT_EQ(Occurrences(run.out, "45"), 0);
  // The second phase is the 0 the program starts with, in both cycles.
  Picture expected;
  expected.StaticFigure({{289, 166}, {310, 240}});
  EXPECT_EQ(Differences(run.snapshots[2], expected), "");
  EXPECT_EQ(Differences(run.snapshots[kSecondFigure], expected), "");
}

struct OtherKey {
  const char* name;
  const char* keys;
};

// Test names show the case, not its bytes.
void PrintTo(const OtherKey& c, std::ostream* out) { *out << c.name; }

class SinusOtherKey : public testing::TestWithParam<OtherKey> {};

// The deciding key is read, so it does not also pass the key wait of the next
// cycle; the second code of a two-code key does.
TEST_P(SinusOtherKey, AsksForNewPhasesOverTheLastPicture) {
  ProgramRun run = RunProgram("sinus", {.input = "90\n0\n30\n30\n", .keys = GetParam().keys});
  ASSERT_EQ(run.status, 0) << run.err;
  ASSERT_EQ(run.snapshots.size(), 10u);
  EXPECT_EQ(Occurrences(run.out, kPrompt1 + "30\n" + kPrompt2 + "30\n" + kKeyMessage), 1);

  const Snapshot& dialogue = run.snapshots[kSecondPrompts];
  ASSERT_TRUE(dialogue.graphics);
  int text_pixels = 0;
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 8 * 71; ++x) text_pixels += dialogue.Pixel(x, y) == 15;
  }
  EXPECT_GT(text_pixels, 0) << "the first prompt, on the top row of the picture";
  EXPECT_EQ(dialogue.Pixel(kTraceOrigin, 479), kYellow) << "the last picture stays";
  EXPECT_EQ(dialogue.Pixel(kXCentro, 479), kYellow);
  EXPECT_EQ(
      Differences(run.snapshots[kSecondFigure], Picture().StaticFigure({{289, 166}, {289, 166}})),
      "");
}

INSTANTIATE_TEST_SUITE_P(Keys, SinusOtherKey,
                         testing::Values(OtherKey{"UpperCaseB", "x x x B x x b"},
                                         OtherKey{"F1", "x x x F1 x b"}),
                         [](const testing::TestParamInfo<OtherKey>& info) {
                           return std::string(info.param.name);
                         });

TEST(Sinus, LowerCaseBEndsInTextMode) {
  ProgramRun run = RunSinus("90\n0\n", 1);
  EXPECT_EQ(run.status, 0) << run.err;
  ASSERT_EQ(run.snapshots.size(), 6u);
  EXPECT_FALSE(run.snapshots.back().graphics);
  for (const std::string& line : run.snapshots.back().lines) EXPECT_EQ(line, "");
  EXPECT_EQ(Occurrences(run.out, kPrompt1), 1);
}

TEST(Sinus, WithoutGraphicsEndsAtTheFirstDrawingCallWithStatus255) {
  ProgramRun run = RunProgram("sinus", {.input = "90\n0\n", .keys = "x x", .screen = "nographics"});
  EXPECT_EQ(run.status, 255);
  EXPECT_EQ(run.out, IntroOnOutput("       Visualizzato il grafico,premere b",
                                   "       per uscire dal programma") +
                         kPrompt1 + "90\n" + kPrompt2 + "0\n" + kKeyMessage +
                         "\r\nBGI Error: Graphics not initialized (use 'initgraph')\r\n\r\n");
}

// The keys of a run of `cycles` cycles with one frame each, "b" ending the last;
// keys left over pad every script to the length of `longest` cycles.
std::string CycleKeys(int cycles, int longest) {
  std::string keys = "x";
  for (int cycle = 1; cycle <= longest; ++cycle) keys += cycle == cycles ? " x x b" : " x x x";
  return keys;
}

TEST(Sinus, TenThousandCyclesUseTheMemoryOfTen) {
  if (kAddressSanitizer) GTEST_SKIP() << "peak memory means nothing under AddressSanitizer";
  if (!CanMeasurePeakMemory()) GTEST_SKIP() << "needs GNU time (Debian package time)";
  PeakGrowth growth = MeasurePeakGrowth("sinus", "", CycleKeys(10, 10000), CycleKeys(10000, 10000));
  ASSERT_TRUE(growth.all_ended_well);
  long ten = growth.short_kb, ten_thousand = growth.long_kb;
  ASSERT_GT(ten, 0);
  // Even 100 bytes kept a cycle would add most of 1 MiB.
  EXPECT_LE(ten_thousand, ten + 512) << "10 cycles: " << ten << " KiB";
}

}  // namespace
}  // namespace aula_test::phasor
