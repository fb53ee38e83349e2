// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later

// sinusoid as a whole: the phase as typed, the keys, the end and the failure path.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "tests/phasor/phasor_picture.h"

namespace aula_test::phasor {
namespace {

const std::string kPrompt = "Inserire il valore della costante di fase (in gradi):";

struct TypedPhase {
  const char* input;
  Point static_end;
  Point first_tip;
};

// Test names show the case, not its bytes.
void PrintTo(const TypedPhase& c, std::ostream* out) { *out << c.input; }

class SinusoidPhase : public testing::TestWithParam<TypedPhase> {};

// The phase is used as typed, converted with 3.14 / 180, whatever its form.
TEST_P(SinusoidPhase, IsReadAsTyped) {
  const TypedPhase& phase = GetParam();
  ProgramRun run = RunSinusoid(phase.input, 1);
  ASSERT_EQ(run.status, 0) << run.err;
  ASSERT_EQ(run.snapshots.size(), 5u);
  EXPECT_EQ(Differences(run.snapshots[2], Picture().StaticFigure({phase.static_end})), "");
  EXPECT_EQ(BlankInRow(run.snapshots[3], kYCentro), Span(kXCentro, phase.first_tip.x));
  EXPECT_EQ(BlankInColumn(run.snapshots[3], kXCentro), Span(kYCentro, phase.first_tip.y));
  EXPECT_EQ(Occurrences(run.out, kPrompt), 1);
}

INSTANTIATE_TEST_SUITE_P(Inputs, SinusoidPhase,
                         testing::Values(TypedPhase{"-90\n", {160, 389}, {160, 389}},
                                         TypedPhase{"450\n", {160, 91}, {160, 90}},  // 7.85 rad
                                         TypedPhase{
                                             "4.5e1\n", {266, 134}, {266, 133}},  // 0.785 rad
                                         TypedPhase{"\n\n   4.5e1\n", {266, 134}, {266, 133}},
                                         TypedPhase{"30abc\n", {289, 166}, {289, 165}},
                                         // No number at all: the phase the program starts with, 0.
                                         TypedPhase{"abc\n", {310, 240}, {310, 240}},
                                         TypedPhase{"", {310, 240}, {310, 240}}));

// A getch of the pending key would add a snapshot before the last one.
TEST(Sinusoid, EndsInTextModeWithTheKeyThatEndedTheAnimationUnread) {
  ProgramRun run = RunProgram("sinusoid", {.input = "30\n", .keys = "x x x x"});
  EXPECT_EQ(run.status, 0) << run.err;
  std::vector<std::string> names;
  for (const Snapshot& snapshot : run.snapshots) names.push_back(snapshot.name);
  EXPECT_EQ(names,
            (std::vector<std::string>{"001.txt", "002.txt", "003.png", "004.png", "005.txt"}));
  ASSERT_FALSE(run.snapshots.empty());
  for (const std::string& line : run.snapshots.back().lines) EXPECT_EQ(line, "");
}

// Its first code starts the animation, its second is pending after frame 1.
TEST(Sinusoid, TwoCodeKeyAtTheStaticFigureStopsTheAnimationAfterOneFrame) {
  ProgramRun run = RunProgram("sinusoid", {.input = "30\n", .keys = "x x F1"});
  ProgramRun one_frame = RunSinusoid("30\n", 1);
  ProgramRun two_frames = RunSinusoid("30\n", 2);
  EXPECT_EQ(run.status, 0) << run.err;
  ASSERT_EQ(run.snapshots.size(), 5u);
  EXPECT_TRUE(run.snapshots[3].pixels == one_frame.snapshots[3].pixels);
  EXPECT_FALSE(run.snapshots[3].pixels == two_frames.snapshots[3].pixels);
}

TEST(Sinusoid, WithoutGraphicsEndsAtTheFirstDrawingCallWithStatus255) {
  ProgramRun run = RunProgram("sinusoid", {.input = "30\n", .keys = "x x", .screen = "nographics"});
  EXPECT_EQ(run.status, 255);
  EXPECT_EQ(run.out, IntroOnOutput("       Visualizzato il grafico,premere un tasto",
                                   "       qualsiasi per abbandonare il programma") +
                         "Inserire il valore della costante di fase (in gradi):30\n"
                         "Premere un tasto qualsiasi per continuare\n"
                         "\r\nBGI Error: Graphics not initialized (use 'initgraph')\r\n\r\n");
}

}  // namespace
}  // namespace aula_test::phasor
