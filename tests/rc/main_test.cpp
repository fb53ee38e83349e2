// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The cycle as a whole: which keys end the run, the graphics failure, runs of
// many cycles, and inputs that make the arithmetic leave the real numbers.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "tests/rc/rc_picture.h"
#include "tests/support/peak_memory.h"

namespace rc_test {

using aula_test::CanMeasurePeakMemory;
using aula_test::kAddressSanitizer;
using aula_test::MeasurePeakGrowth;
using aula_test::PeakGrowth;
namespace {

int CyclesIn(const ProgramRun& run) {
  int cycles = 0;
  for (size_t at = run.out.find("MODELLO"); at != std::string::npos;
       at = run.out.find("MODELLO", at + 1)) {
    ++cycles;
  }
  return cycles;
}

// E = 10, (V0 = 5,) R = C = 1, te = 5, colour 4.
std::string InputFor(const std::string& program) {
  return program == "chargedcap" ? "10\n5\n1\n1\n5\n4\n" : "10\n1\n1\n5\n4\n";
}

struct KeysCase {
  const char* name;
  const char* keys;
  int cycles;
};

// Test names show the case, not its bytes.
void PrintTo(const KeysCase& c, std::ostream* out) { *out << c.name; }

class FinalKey : public testing::TestWithParam<KeysCase> {};

TEST_P(FinalKey, OnlyLowerCaseBEndsTheRun) {
  const KeysCase& c = GetParam();
  for (const char* program : {"emptycap", "chargedcap"}) {
    ProgramRun run = aula_test::RunProgram(program, {.input = InputFor(program), .keys = c.keys});
    ASSERT_EQ(run.status, 0) << program << ": " << run.err;
    EXPECT_EQ(CyclesIn(run), c.cycles) << program;
    // Three pictures a cycle, and the run ends on the cleared text screen.
    int pictures = 0;
    for (const auto& snapshot : run.snapshots) pictures += snapshot.graphics;
    EXPECT_EQ(pictures, 3 * c.cycles) << program;
    ASSERT_FALSE(run.snapshots.empty());
    EXPECT_FALSE(run.snapshots.back().graphics) << program;
    EXPECT_EQ(run.snapshots.back().lines, std::vector<std::string>(25)) << program;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Keys, FinalKey,
    testing::Values(KeysCase{"b_ends", "x x x b", 1},
                    KeysCase{"upper_B_goes_on", "x x x B x x x b", 2},
                    // Only the final key is compared with "b".
                    KeysCase{"b_at_every_wait", "b b b b", 1},
                    // F1 gives 0 and its scan code: key waits 2 and 3 both pass.
                    KeysCase{"F1_at_key_wait_2", "x F1 b", 1},
                    // The 0 is not "b"; the scan code answers the next key wait 1.
                    KeysCase{"F1_at_the_final_key", "x x x F1 x x b", 2}),
    [](const testing::TestParamInfo<KeysCase>& info) { return std::string(info.param.name); });

TEST(GraphicsFailure, EndsWithTheLibraryMessageAndStatus255) {
  for (const char* program : {"emptycap", "chargedcap"}) {
    ProgramRun run = aula_test::RunProgram(
        program, {.input = InputFor(program), .keys = "x", .screen = "nographics"});
    EXPECT_EQ(run.status, 255) << program;
    const std::string prompt = "scegliere il colore del grafico (1..15):";
    size_t at = run.out.rfind(prompt);
    ASSERT_NE(at, std::string::npos) << program;
    EXPECT_EQ(run.out.substr(at + prompt.size()),
              "4\n\r\nBGI Error: Graphics not initialized (use 'initgraph')\r\n\r\n")
        << program;
    for (const auto& snapshot : run.snapshots) EXPECT_FALSE(snapshot.graphics) << snapshot.name;
  }
}

// The keys of `cycles` cycles, "b" ending the last; keys left over after "b" pad
// every script to the length of `longest` cycles, so that the runs differ in the
// cycles they make, not in the size of their key scripts. Only the first cycle
// reads its values; later ones keep them (end of input).
std::string CycleKeys(int cycles, int longest) {
  std::string keys;
  for (int i = 1; i <= longest; ++i) keys += i == cycles ? "x x x b " : "x x x x ";
  return keys;
}

TEST(ManyCycles, TenThousandCyclesUseTheMemoryOfTen) {
  if (kAddressSanitizer) GTEST_SKIP() << "peak memory means nothing under AddressSanitizer";
  if (!CanMeasurePeakMemory()) GTEST_SKIP() << "needs GNU time (Debian package time)";
  const char values[] = "10\n1\n1\n5\n4\n";
  PeakGrowth growth =
      MeasurePeakGrowth("emptycap", values, CycleKeys(10, 10000), CycleKeys(10000, 10000));
  ASSERT_TRUE(growth.all_ended_well);
  EXPECT_GT(growth.short_kb, 0);
  EXPECT_LE(growth.long_kb, growth.short_kb + 1024)
      << "peak memory of 10 cycles " << growth.short_kb << " kB, of 10000 " << growth.long_kb
      << " kB";
}

// Inputs that make a divisor zero or a value infinite or NaN. The run goes on;
// a point that is not finite is simply not drawn.
struct DegenerateCase {
  const char* name;
  const char* program;
  const char* input;
  const char* tau_report;
  bool charge_voltage, charge_current, discharge;  // what is drawn at all
};

// Test names show the case, not its bytes.
void PrintTo(const DegenerateCase& c, std::ostream* out) { *out << c.name; }

class DegenerateInput : public testing::TestWithParam<DegenerateCase> {};

TEST_P(DegenerateInput, RunsOnAndDrawsOnlyFinitePoints) {
  const DegenerateCase& c = GetParam();
  Cycle cycle = RunCycle(c.program, c.input);
  ASSERT_EQ(cycle.run.status, 0) << cycle.run.err;
  EXPECT_NE(cycle.run.out.find(std::string("ha il valore di ") + c.tau_report + " s."),
            std::string::npos)
      << cycle.run.out;
  // Within the plot window, apart from the labels the frame already shows in
  // the voltage's colour.
  auto drawn = [](const Snapshot& before, const Snapshot& after, unsigned char color, Rect r) {
    for (int y = r.top; y <= r.bottom; ++y) {
      for (int x = r.left; x <= r.right; ++x) {
        if (PlotPixel(after, x, y) == color && PlotPixel(before, x, y) != color) return true;
      }
    }
    return false;
  };
  const Rect left{0, 0, 256, 336}, right{256, 0, 512, 336};
  EXPECT_EQ(drawn(cycle.frame(), cycle.charge(), kVoltage, left), c.charge_voltage);
  EXPECT_EQ(drawn(cycle.frame(), cycle.charge(), kCurrent, left), c.charge_current);
  EXPECT_EQ(drawn(cycle.charge(), cycle.discharge(), kVoltage, right) ||
                drawn(cycle.charge(), cycle.discharge(), kCurrent, right),
            c.discharge);
}

INSTANTIATE_TEST_SUITE_P(
    Values, DegenerateInput,
    testing::Values(
        // tau = 0, dt = 0: the first new V is 0 * inf or 0 / 0.
        DegenerateCase{"R_zero", "emptycap", "10\n0\n1\n5\n4\n", "0.000000e+00", false, false,
                       false},
        DegenerateCase{"C_zero", "emptycap", "10\n1\n0\n5\n4\n", "0.000000e+00", false, false,
                       false},
        // Every row is 0 / 0 against the scale E = 0.
        DegenerateCase{"E_zero", "emptycap", "0\n1\n1\n5\n4\n", "1.000000e+00", false, false,
                       false},
        // The current scale E / R is 0: only the charge current is missing.
        DegenerateCase{"E_zero_charged", "chargedcap", "0\n10\n1\n1\n5\n4\n", "1.000000e+00", true,
                       false, true},
        // The voltage scale V0 is 0: only the charge current, against E / R, is drawn.
        DegenerateCase{"V0_zero_scale", "chargedcap", "-5\n0\n1\n1\n5\n4\n", "1.000000e+00", false,
                       true, false},
        // R * C underflows to 0: dt = 0, and the curves lie flat as with te = 0.
        DegenerateCase{"tau_underflow", "emptycap", "10\n1e-200\n1e-200\n5\n4\n", "0.000000e+00",
                       true, true, true},
        DegenerateCase{"E_infinite", "emptycap", "+INF\n1\n1\n5\n4\n", "1.000000e+00", false, false,
                       false},
        DegenerateCase{"tau_infinite", "emptycap", "10\n+INF\n1\n5\n4\n", "+INF", false, false,
                       false},
        DegenerateCase{"tau_beyond_double", "emptycap", "10\n1e200\n1e200\n5\n4\n", "+INF", false,
                       false, false},
        DegenerateCase{"tau_not_a_number", "emptycap", "10\n+INF\n0\n5\n4\n", "-NAN", false, false,
                       false},
        // te * tau is -inf: no step in either phase.
        DegenerateCase{"tau_minus_infinite", "emptycap", "10\n-INF\n1\n5\n4\n", "-INF", false,
                       false, false},
        // Diverging steps: coordinates saturate at 16 bits and are clipped.
        // the current's rows all lie far outside the window.
        DegenerateCase{"te_far_above_80", "emptycap", "10\n1\n1\n1000\n4\n", "1.000000e+00", true,
                       false, true}),
    [](const testing::TestParamInfo<DegenerateCase>& info) {
      return std::string(info.param.name);
    });

TEST(DegenerateInput, ZeroVoltageScaleDrawsTheCurrentOfTheOppositeEmf) {
  // chargedcap E = -5, V0 = 0 draws its charge current exactly where emptycap
  // with E = 5 does: I / I0 takes the same values.
  Cycle charged = RunCycle("chargedcap", "-5\n0\n1\n1\n5\n4\n");
  Cycle empty = RunCycle("emptycap", "5\n1\n1\n5\n4\n");
  ASSERT_EQ(charged.run.status, 0) << charged.run.err;
  // emptycap's voltage may cover a dash where the curves cross; chargedcap draws none.
  for (int y = 0; y <= 336; ++y) {
    for (int x = 0; x <= 256; ++x) {
      unsigned char in_empty = PlotPixel(empty.charge(), x, y);
      if (PlotPixel(charged.charge(), x, y) == kCurrent) {
        ASSERT_TRUE(in_empty == kCurrent || in_empty == kVoltage) << x << "," << y;
      } else {
        ASSERT_NE(in_empty, kCurrent) << x << "," << y;
      }
    }
  }
}

}  // namespace
}  // namespace rc_test
