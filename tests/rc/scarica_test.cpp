// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The discharge phase as the snapshot at the final key shows it, over the
// charge. Every run types the base colour 4: voltage in 6, current in 7.
#include <gtest/gtest.h>

#include <vector>

#include "tests/rc/rc_picture.h"

namespace rc_test {
namespace {

class DischargeStep : public testing::TestWithParam<StepCase> {};

TEST_P(DischargeStep, IsDrawnOverTheCharge) {
  const StepCase& c = GetParam();
  Cycle cycle = RunCycle(c.program, c.input);
  ASSERT_EQ(cycle.run.status, 0) << cycle.run.err;
  ExpectStep(cycle.charge(), cycle.discharge(), c);
}

// E = 10, R = C = 1 unless the name says otherwise.
INSTANTIATE_TEST_SUITE_P(
    WorkedCases, DischargeStep,
    testing::Values(
        // Vfc about 9.952: V about 8.708 after the first step.
        StepCase{"te5_first", "emptycap", "10\n1\n1\n5\n4\n", {256, 0, 262, 21}, 314, 256, 261},
        // V about 0.0477 at the end, the dash just below the axis.
        StepCase{"te5_last", "emptycap", "10\n1\n1\n5\n4\n", {505, 167, 511, 167}, 168, 506, 512},
        StepCase{"te1_first", "emptycap", "10\n1\n1\n1\n4\n", {256, 61, 262, 63}, 272, 256, 261},
        // Vfc = 10 exactly; the first step empties the capacitor.
        StepCase{"te40_first", "emptycap", "10\n1\n1\n40\n4\n", {256, 0, 262, 167}, 167, 256, 261},
        StepCase{
            "te40_second", "emptycap", "10\n1\n1\n40\n4\n", {262, 167, 268, 167}, 167, 263, 267},
        StepCase{"te0_first", "emptycap", "10\n1\n1\n0\n4\n", {256, 167, 262, 167}, 167, 256, 261},
        StepCase{"te0_last", "emptycap", "10\n1\n1\n0\n4\n", {505, 167, 511, 167}, 167, 506, 512},
        // Scale V0 = 10 for voltage and current; Vfc about 5.024.
        StepCase{"E5_V010_first",
                 "chargedcap",
                 "5\n10\n1\n1\n5\n4\n",
                 {256, 83, 262, 94},
                 241,
                 256,
                 261}),
    [](const testing::TestParamInfo<StepCase>& info) { return std::string(info.param.name); });

TEST(Discharge, StepsEndOnTheColumnTable) {
  // E = V0 = 10, te = 80: the charge stays on row 0, then V alternates between
  // -10 and 10 and the dashes between rows 0 and 335.
  Cycle cycle = RunCycle("chargedcap", "10\n10\n1\n1\n80\n4\n");
  ASSERT_EQ(cycle.run.status, 0) << cycle.run.err;
  const std::vector<int> columns = {262, 268, 275, 281, 287, 294, 300, 307, 313, 319,
                                    326, 332, 339, 345, 351, 358, 364, 371, 377, 383,
                                    390, 396, 403, 409, 415, 422, 428, 435, 441, 447,
                                    454, 460, 467, 473, 479, 486, 492, 499, 505, 511};
  EXPECT_EQ(DashEnds(cycle.discharge(), 0, 335, 256, 512), columns);
  std::vector<std::pair<int, int>> top = Runs(cycle.discharge(), 0, 256, 512, kCurrent);
  ASSERT_FALSE(top.empty());
  EXPECT_EQ(top.front(), std::make_pair(256, 262));
  EXPECT_EQ(PlotPixel(cycle.discharge(), 512, 335), 5) << "the curves end on column 511";
}

}  // namespace
}  // namespace rc_test
