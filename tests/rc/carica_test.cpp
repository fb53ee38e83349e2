// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The charge phase as the snapshot at key wait 3 shows it, over the graph frame.
// Every run types the base colour 4: voltage in 6, current in 7.
#include <gtest/gtest.h>

#include <vector>

#include "tests/rc/rc_picture.h"

namespace rc_test {
namespace {

class ChargeStep : public testing::TestWithParam<StepCase> {};

TEST_P(ChargeStep, IsDrawnOverTheFrame) {
  const StepCase& c = GetParam();
  Cycle cycle = RunCycle(c.program, c.input);
  ASSERT_EQ(cycle.run.status, 0) << cycle.run.err;
  ExpectStep(cycle.frame(), cycle.charge(), c);
}

// E = 10, R = C = 1 unless the name says otherwise.
INSTANTIATE_TEST_SUITE_P(
    WorkedCases, ChargeStep,
    testing::Values(
        // dt = 0.125: V = 1.25 after the first step, I = 8.75 just above row 21.
        StepCase{"te5_first", "emptycap", "10\n1\n1\n5\n4\n", {0, 167, 6, 146}, 20, 0, 5},
        StepCase{"te5_last", "emptycap", "10\n1\n1\n5\n4\n", {249, 0, 256, 0}, 167, 250, 256},
        // The first step brings V exactly to E and I to 0.
        StepCase{"te40_first", "emptycap", "10\n1\n1\n40\n4\n", {0, 167, 6, 0}, 167, 0, 5},
        StepCase{"te40_second", "emptycap", "10\n1\n1\n40\n4\n", {6, 0, 12, 0}, 167, 7, 11},
        // dt = 0: V and I keep their starting values.
        StepCase{"te0_first", "emptycap", "10\n1\n1\n0\n4\n", {0, 167, 6, 167}, 0, 0, 5},
        StepCase{"te0_last", "emptycap", "10\n1\n1\n0\n4\n", {249, 167, 256, 167}, 0, 250, 256},
        // Scale V0 = 10; the current is negative, against E / R = 5.
        StepCase{"E5_V010_first", "chargedcap", "5\n10\n1\n1\n5\n4\n", {0, 0, 6, 10}, 314, 0, 5},
        // E = V0 takes the scale V0: V stays on row 0, no current.
        StepCase{
            "E_equals_V0_first", "chargedcap", "10\n10\n1\n1\n5\n4\n", {0, 0, 6, 0}, 167, 0, 5},
        StepCase{"E_equals_V0_last",
                 "chargedcap",
                 "10\n10\n1\n1\n5\n4\n",
                 {249, 0, 256, 0},
                 167,
                 250,
                 256}),
    [](const testing::TestParamInfo<StepCase>& info) { return std::string(info.param.name); });

TEST(Charge, StepsEndOnTheColumnTable) {
  // te = 80: the dashes alternate between rows 335 and 0, one run a step.
  Cycle cycle = RunCycle("emptycap", "10\n1\n1\n80\n4\n");
  ASSERT_EQ(cycle.run.status, 0) << cycle.run.err;
  const std::vector<int> columns = {6,   12,  19,  25,  32,  38,  44,  51,  57,  63,
                                    70,  76,  83,  89,  96,  102, 108, 115, 121, 128,
                                    134, 140, 147, 153, 160, 166, 172, 179, 185, 192,
                                    198, 204, 211, 217, 224, 230, 236, 243, 249, 256};
  EXPECT_EQ(DashEnds(cycle.charge(), 335, 0, 0, 256), columns);
  // The first dash, at I = -10, lies on row 335.
  std::vector<std::pair<int, int>> bottom = Runs(cycle.charge(), 335, 0, 256, kCurrent);
  ASSERT_FALSE(bottom.empty());
  EXPECT_EQ(bottom.front(), std::make_pair(0, 6));
}

TEST(Charge, TeOneEndsOnRow61) {
  Cycle cycle = RunCycle("emptycap", "10\n1\n1\n1\n4\n");
  ASSERT_EQ(cycle.run.status, 0) << cycle.run.err;
  EXPECT_EQ(PlotPixel(cycle.charge(), 256, 61), kVoltage);
  EXPECT_NE(PlotPixel(cycle.charge(), 256, 60), kVoltage);
}

TEST(Charge, NegativeInitialVoltageStartsAtTheBottomWithTheFirstDashesClipped) {
  Cycle cycle = RunCycle("chargedcap", "10\n-10\n1\n1\n5\n4\n");
  ASSERT_EQ(cycle.run.status, 0) << cycle.run.err;
  EXPECT_EQ(PlotPixel(cycle.charge(), 0, 335), kVoltage);
  EXPECT_EQ(CountInWindow(cycle.charge(), kCurrent, {0, 0, 6, 336}), 0);
  EXPECT_GT(CountInWindow(cycle.charge(), kCurrent, {7, 0, 256, 336}), 0);
}

TEST(Charge, NegativeEmfDrawsTheSamePictureAsItsMagnitude) {
  Cycle positive = RunCycle("emptycap", "10\n1\n1\n5\n4\n");
  Cycle negative = RunCycle("emptycap", "-10\n1\n1\n5\n4\n");
  ASSERT_EQ(negative.run.status, 0) << negative.run.err;
  EXPECT_EQ(Differences(negative.charge(), positive.charge().pixels, kWholeWindow), "");
  EXPECT_EQ(Differences(negative.discharge(), positive.discharge().pixels, kWholeWindow), "");
}

TEST(Charge, NegativeTeDrawsNothingInEitherHalf) {
  for (const char* program : {"emptycap", "chargedcap"}) {
    std::string input =
        std::string(program) == "chargedcap" ? "10\n5\n1\n1\n-5\n4\n" : "10\n1\n1\n-5\n4\n";
    Cycle cycle = RunCycle(program, input);
    ASSERT_EQ(cycle.run.status, 0) << program << cycle.run.err;
    EXPECT_EQ(cycle.charge().pixels, cycle.frame().pixels) << program;
    EXPECT_EQ(cycle.discharge().pixels, cycle.frame().pixels) << program;
  }
}

}  // namespace
}  // namespace rc_test
