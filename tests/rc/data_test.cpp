// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The table of an RC run (AULA_DATA): the values typed and tau, then every step
// of the charge and the discharge, equal to the incremental model worked out
// here in the same extended arithmetic, and near the exponential it stands for.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "tests/rc/rc_picture.h"
#include "tests/support/data_file.h"

namespace rc_test {

using aula_test::DataBlock;
using aula_test::DataFile;
using aula_test::ReadDataFile;

namespace {

using ext = long double;

struct Circuit {
  double E, V0, R, C, te;  // V0 in chargedcap only
};

// A typed line that reads back as the double.
std::string Line(double value) {
  char line[40];
  std::snprintf(line, sizeof line, "%.17g\n", value);
  return line;
}

// The typed lines of a cycle, colour 3.
std::string InputOf(const std::string& program, const Circuit& c) {
  std::string input = Line(c.E);
  if (program == "chargedcap") input += Line(c.V0);
  return input + Line(c.R) + Line(c.C) + Line(c.te) + "3\n";
}

// One phase of the model as the programs store it: each step adds I dt / C to V,
// then takes the current of the new V; every expression in extended precision,
// rounded to double when stored.
struct Step {
  double t, V, I;
};
std::vector<Step> Phase(const Circuit& c, double tau, double V, double I, bool charging) {
  const double dt = ext(c.te) * tau / 40;
  double t = 0;
  std::vector<Step> steps = {{t, V, I}};
  for (int step = 1; step <= 40; ++step) {
    t = ext(t) + dt;
    V = ext(I) * dt / c.C + V;
    I = charging ? (ext(c.E) - V) / c.R : -ext(V) / c.R;
    steps.push_back({t, V, I});
  }
  return steps;
}

// The rows of one phase, checked value for value against the model; and the
// voltage against the exponential, within what 40 steps of the model miss by.
void ExpectPhase(const DataBlock& block, size_t first_row, const char* fase,
                 const std::vector<Step>& model, double exact_start, double exact_end,
                 double tau, double bound) {
  for (size_t k = 0; k < model.size(); ++k) {
    const size_t row = first_row + k;
    SCOPED_TRACE(std::string(fase) + " step " + std::to_string(k));
    EXPECT_EQ(block.Text(row, "fase"), fase);
    EXPECT_EQ(block.Number(row, "t [s]"), model[k].t);
    EXPECT_EQ(block.Number(row, "V [V]"), model[k].V);
    EXPECT_EQ(block.Number(row, "I [A]"), model[k].I);
    const double t = model[k].t;
    const double exponential = exact_end + (exact_start - exact_end) * std::exp(-t / tau);
    EXPECT_NEAR(model[k].V, exponential, bound);
  }
}

void ExpectCycle(const std::string& program, const DataBlock& block, const Circuit& c) {
  EXPECT_EQ(block.Value("E [V]"), c.E);
  if (program == "chargedcap") {
    EXPECT_EQ(block.Value("V(0) [V]"), c.V0);
  }
  EXPECT_EQ(block.Value("R [\xCE\xA9]"), c.R);
  EXPECT_EQ(block.Value("C [F]"), c.C);
  EXPECT_EQ(block.Value("te [\xCF\x84]"), c.te);
  const double tau = ext(c.R) * c.C;
  EXPECT_EQ(block.Value("\xCF\x84 [s]"), tau);
  ASSERT_EQ(block.columns, (std::vector<std::string>{"fase", "t [s]", "V [V]", "I [A]"}));
  ASSERT_EQ(block.rows.size(), 82u);

  const double V0 = program == "chargedcap" ? c.V0 : 0;
  const double I0 = program == "chargedcap" ? double((ext(c.E) - V0) / c.R) : double(ext(c.E) / c.R);
  const std::vector<Step> charge = Phase(c, tau, V0, I0, true);
  // Forward steps of te / 40 of tau stay this close to the exponential.
  const double bound = 0.05 * std::max(std::fabs(c.E), std::fabs(V0));
  ExpectPhase(block, 0, "carica", charge, V0, c.E, tau, bound);
  const double Vfc = charge.back().V;
  ExpectPhase(block, 41, "scarica", Phase(c, tau, Vfc, -ext(Vfc) / c.R, false), Vfc, 0, tau,
              bound);
}

TEST(RcData, ACycleTableHoldsTauAndEveryStepOfTheModel) {
  const Circuit circuits[] = {{10, 5, 1, 1, 5}, {12, 20, 4700, 2.2e-6, 3}, {-3, 1.5, 100, 0.001, 1}};
  for (const char* program : {"emptycap", "chargedcap"}) {
    for (const Circuit& c : circuits) {
      SCOPED_TRACE(std::string(program) + " E = " + std::to_string(c.E));
      ProgramRun run =
          aula_test::RunProgram(program, {.input = InputOf(program, c), .keys = "x x x b", .data = true});
      ASSERT_EQ(run.status, 0) << run.err;
      const DataFile file = ReadDataFile(run.data);
      EXPECT_TRUE(file.italian);
      EXPECT_EQ(file.program, program);
      ASSERT_EQ(file.blocks.size(), 2u);  // nothing before the first cycle
      EXPECT_TRUE(file.blocks[0].heading.empty());
      EXPECT_EQ(file.blocks[1].cycle, 1);
      ExpectCycle(program, file.blocks[1], c);
    }
  }
}

// Each cycle a block of its own, with its own values; the plain format reads the same.
TEST(RcData, EachCycleIsABlockWithItsOwnValues) {
  const Circuit first = {10, 5, 1, 1, 5}, second = {6, 2, 2, 0.5, 2};
  for (const char* program : {"emptycap", "chargedcap"}) {
    SCOPED_TRACE(program);
    ProgramRun run = aula_test::RunProgram(
        program, {.input = InputOf(program, first) + InputOf(program, second),
                  .keys = "x x x B x x x b",
                  .env = {{"AULA_DATA_FORMAT", "csv"}},
                  .data = true});
    ASSERT_EQ(run.status, 0) << run.err;
    const DataFile file = ReadDataFile(run.data);
    EXPECT_FALSE(file.italian);
    ASSERT_EQ(file.blocks.size(), 3u);
    EXPECT_EQ(file.blocks[2].cycle, 2);
    ExpectCycle(program, file.blocks[1], first);
    ExpectCycle(program, file.blocks[2], second);
  }
}

// A cycle left before its end: the table holds what was computed.
TEST(RcData, ARunEndedEarlyKeepsTheStepsSoFar) {
  ProgramRun run = aula_test::RunProgram(
      "emptycap", {.input = InputOf("emptycap", {10, 0, 1, 1, 5}), .keys = "x x x", .data = true});
  EXPECT_EQ(run.status, 2);  // the final key never comes
  const DataFile file = ReadDataFile(run.data);
  ASSERT_EQ(file.blocks.size(), 2u);
  EXPECT_EQ(file.blocks[1].rows.size(), 82u);
}

}  // namespace
}  // namespace rc_test
