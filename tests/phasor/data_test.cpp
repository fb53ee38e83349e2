// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The table of a phasor run (AULA_DATA): the phases typed, then each frame's
// time, angle and tip, whose projections on the axes are raggio times the cosine
// and the sine of the angle.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "tests/phasor/phasor_picture.h"
#include "tests/support/data_file.h"

namespace aula_test::phasor {
namespace {

using ext = long double;

struct Vettore {
  std::string angolo, x, y;
};

// Every frame's row: the time grows by the program's step, the angle is
// omegapixel t + the phase, and the tip lies on the circle at that angle.
void ExpectFrames(const DataBlock& block, const Vettore& vettore, double raggio,
                  double omegapixel, double fase, double passo) {
  const double xcentro = block.Value("xcentro [pixel]"), ycentro = block.Value("ycentro [pixel]");
  EXPECT_EQ(xcentro, 160);
  EXPECT_EQ(ycentro, 240);
  ASSERT_GE(block.rows.size(), 5u);
  double t = 0;
  for (size_t row = 0; row < block.rows.size(); ++row) {
    SCOPED_TRACE("frame " + std::to_string(row));
    EXPECT_EQ(block.Number(row, "t"), t);
    const double angolo = block.Number(row, vettore.angolo);
    EXPECT_EQ(angolo, double(ext(omegapixel) * t + fase));
    EXPECT_NEAR(block.Number(row, vettore.x) - xcentro, raggio * std::cos(angolo), 1e-9);
    EXPECT_NEAR(ycentro - block.Number(row, vettore.y), raggio * std::sin(angolo), 1e-9);
    t = ext(10000.0) / passo + t;
  }
}

TEST(PhasorData, SinusoidTableHoldsThePhaseAndEveryFrame) {
  ProgramRun run = RunProgram("sinusoid", {.input = "30\n", .keys = "x x x @2000 x", .data = true});
  ASSERT_EQ(run.status, 0) << run.err;
  const DataFile file = ReadDataFile(run.data);
  EXPECT_EQ(file.program, "sinusoid");
  ASSERT_EQ(file.blocks.size(), 1u);  // one phase, no cycles
  const DataBlock& block = file.blocks[0];
  EXPECT_EQ(block.Value("raggio [pixel]"), 150);
  EXPECT_EQ(block.Value("fase iniziale [\xC2\xB0]"), 30);
  const double fase = block.Value("fase iniziale [rad]");
  EXPECT_EQ(fase, double(ext(30.0) * 3.14 / 180.0));
  const double omegapixel = block.Value("omegapixel [rad per unit\xC3\xA0 di t]");
  EXPECT_EQ(omegapixel, double(ext(0.5) * 1.15));
  EXPECT_EQ(block.columns,
            (std::vector<std::string>{"t", "angolo [rad]", "x [pixel]", "y [pixel]"}));
  ExpectFrames(block, {"angolo [rad]", "x [pixel]", "y [pixel]"}, 150, omegapixel, fase, 100000.0);
}

TEST(PhasorData, EachSinusCycleIsABlockWithItsOwnPhases) {
  ProgramRun run = RunProgram(
      "sinus", {.input = "90\n0\n-45\n200\n", .keys = "x x x @500 B x x @1000 b", .data = true});
  ASSERT_EQ(run.status, 0) << run.err;
  const DataFile file = ReadDataFile(run.data);
  EXPECT_EQ(file.program, "sinus");
  ASSERT_EQ(file.blocks.size(), 3u);
  EXPECT_EQ(file.blocks[0].Value("raggio [pixel]"), 150);
  EXPECT_EQ(file.blocks[0].Value("omegapixel [rad per unit\xC3\xA0 di t]"), 3.0);
  const double fasi[2][2] = {{90, 0}, {-45, 200}};
  for (int cycle = 1; cycle <= 2; ++cycle) {
    SCOPED_TRACE("cycle " + std::to_string(cycle));
    const DataBlock& block = file.blocks[cycle];
    EXPECT_EQ(block.cycle, cycle);
    EXPECT_EQ(block.columns,
              (std::vector<std::string>{"t", "angolo 1 [rad]", "x 1 [pixel]", "y 1 [pixel]",
                                        "angolo 2 [rad]", "x 2 [pixel]", "y 2 [pixel]"}));
    for (int n = 0; n < 2; ++n) {
      const std::string which = std::to_string(n + 1);
      EXPECT_EQ(block.Value("fase iniziale " + which + " [\xC2\xB0]"), fasi[cycle - 1][n]);
      const double fase = block.Value("fase iniziale " + which + " [rad]");
      EXPECT_EQ(fase, double(ext(fasi[cycle - 1][n]) * 3.14 / 180.0));
      ExpectFrames(block,
                   {"angolo " + which + " [rad]", "x " + which + " [pixel]", "y " + which + " [pixel]"},
                   150, 3.0, fase, 1000000.0);
    }
  }
}

}  // namespace
}  // namespace aula_test::phasor
