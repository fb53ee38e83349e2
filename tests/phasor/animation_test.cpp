// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The rotating phasor as the programs draw it: static figure, tips, stroke order,
// erase, trace, and what survives of the axes.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "tests/phasor/phasor_picture.h"

namespace aula_test::phasor {
namespace {

struct PhaseCase {
  const char* degrees;
  Point static_end;
  Point first_tip;
  bool static_line_outlives_erase;  // some of its pixels lie on none of the erase strokes
};

// Test names show the case, not its bytes.
void PrintTo(const PhaseCase& c, std::ostream* out) { *out << c.degrees; }

class StaticEndAndFirstTip : public testing::TestWithParam<PhaseCase> {};

// After frame 1 the erase of the projections has blanked the centre axes from the
// centre exactly to the tip's column and row, and nothing else on them.
TEST_P(StaticEndAndFirstTip, ShowInTheStaticFigureAndInTheErasedAxes) {
  const PhaseCase& phase = GetParam();
  ProgramRun run = RunSinusoid(std::string(phase.degrees) + "\n", 1);
  ASSERT_EQ(run.status, 0) << run.err;
  ASSERT_EQ(run.snapshots.size(), 5u);
  const Snapshot& figure = run.snapshots[2];
  const Snapshot& frame = run.snapshots[3];

  EXPECT_EQ(Differences(figure, Picture().StaticFigure({phase.static_end})), "");
  EXPECT_EQ(BlankInRow(frame, kYCentro), Span(kXCentro, phase.first_tip.x));
  EXPECT_EQ(BlankInColumn(frame, kXCentro), Span(kYCentro, phase.first_tip.y));

  Picture static_line, erase;
  static_line.Line(kCentro, phase.static_end, kYellow);
  erase.Strokes(phase.first_tip, kYellow);
  std::set<Point> erased = Covered(erase);
  std::vector<Point> left;
  for (Point p : Covered(static_line)) {
    if (!erased.contains(p)) left.push_back(p);
  }
  EXPECT_EQ(!left.empty(), phase.static_line_outlives_erase);
  for (Point p : left) EXPECT_EQ(frame.Pixel(p.x, p.y), kYellow) << p;
}

INSTANTIATE_TEST_SUITE_P(Phases, StaticEndAndFirstTip,
                         testing::Values(PhaseCase{"0", {310, 240}, {310, 240}, false},
                                         PhaseCase{"30", {289, 166}, {289, 165}, true},
                                         PhaseCase{"90", {160, 91}, {160, 90}, false},
                                         PhaseCase{"180", {11, 240}, {10, 239}, false},
                                         PhaseCase{"270", {160, 389}, {159, 389}, false},
                                         PhaseCase{"-90", {160, 389}, {160, 389}, false},
                                         PhaseCase{"360", {309, 240}, {309, 240}, false}));

// The whole first frame in its order: circle, vector, trace axes, trace point,
// projections, all in colour 14, then the erase in colour 0 at the same tip.
TEST(PhasorFrame, FirstFrameAt30DegreesLeavesTheTraceAxesAndTheUnerasedStaticPixels) {
  ProgramRun run = RunSinusoid("30\n", 1);
  ASSERT_EQ(run.status, 0) << run.err;
  Point tip = {289, 165};
  Picture expected;
  expected.StaticFigure({{289, 166}})
      .Circle(kYellow)
      .Line(kCentro, tip, kYellow)
      .TraceAxes()
      .Pixel({kTraceOrigin, tip.y}, kYellow)
      .Line(kCentro, {kXCentro, tip.y}, kYellow)
      .Line(kCentro, {tip.x, kYCentro}, kYellow)
      .Strokes(tip, 0);
  EXPECT_EQ(Differences(run.snapshots[3], expected), "");
}

// The y of the sine trace in a column, if a point shows there off the trace axis.
std::vector<int> TracePointsIn(const Snapshot& snapshot, int x) {
  std::vector<int> ys;
  for (int y = 0; y < 480; ++y) {
    if (y != kYCentro && snapshot.Pixel(x, y) != 0) ys.push_back(y);
  }
  return ys;
}

TEST(PhasorTrace, FillsColumns310To639In330FramesAndThenNoMore) {
  ProgramRun run = RunSinusoid("0\n", 330);
  ASSERT_EQ(run.status, 0) << run.err;
  const Snapshot& picture = run.snapshots[3];
  for (int y = 0; y < 480; ++y) ASSERT_EQ(picture.Pixel(kTraceOrigin, y), kYellow) << y;
  for (int frame = 1; frame < 330; ++frame) {
    int x = kTraceOrigin + frame;
    double y =
        kYCentro - kRaggio * std::sin(0.0575 * frame);  // one pixel a frame, 0.0575 rad a frame
    std::vector<int> points = TracePointsIn(picture, x);
    ASSERT_LE(points.size(), 1u) << "column " << x;
    ASSERT_EQ(picture.Pixel(x, kYCentro), kYellow) << "column " << x;
    if (points.empty()) {
      EXPECT_NEAR(y, kYCentro, 1.01) << "column " << x << " has no trace point";
    } else {
      EXPECT_EQ(picture.Pixel(x, points[0]), kYellow);
      EXPECT_NEAR(points[0], y, 1.01) << "column " << x;
    }
  }

  // Ten frames more: the trace column is beyond the screen and nothing right of the circle changes.
  ProgramRun later = RunSinusoid("0\n", 340);
  ASSERT_EQ(later.status, 0) << later.err;
  for (int y = 0; y < 480; ++y) {
    for (int x = kTraceOrigin + 1; x < 640; ++x) {
      ASSERT_EQ(later.snapshots[3].Pixel(x, y), picture.Pixel(x, y)) << x << ", " << y;
    }
  }
}

// The trace column passes the 16-bit range after 32 458 frames; 65 536 frames
// later a column that wrapped round would be back on the screen.
TEST(PhasorTrace, ColumnBeyondTheSixteenBitRangeNeverComesBackOnTheScreen) {
  ProgramRun early = RunSinusoid("0\n", 330);
  ProgramRun late = RunSinusoid("0\n", 66000);
  ASSERT_EQ(late.status, 0) << late.err;
  const Snapshot& picture = late.snapshots[3];
  for (int y = 0; y < 480; ++y) {
    for (int x = 0; x < 10 && y != kYCentro; ++x) {
      ASSERT_EQ(picture.Pixel(x, y), 0) << x << ", " << y;
    }
    for (int x = kTraceOrigin + 1; x < 640; ++x) {
      ASSERT_EQ(picture.Pixel(x, y), early.snapshots[3].Pixel(x, y)) << x << ", " << y;
    }
  }
}

TEST(PhasorAxes, AfterAFullTurnSurviveOnlyOutsideTheCircleAndOnTheTraceAxis) {
  ProgramRun run = RunSinusoid("0\n", 120);  // a turn takes about 109.3 frames
  ASSERT_EQ(run.status, 0) << run.err;
  const Snapshot& picture = run.snapshots[3];
  // Columns 10 and 310 and rows 90 and 390 are the circle's.
  for (int x = 0; x <= 9; ++x) EXPECT_EQ(picture.Pixel(x, kYCentro), kYellow) << x;
  for (int x = 11; x <= 309; ++x) EXPECT_EQ(picture.Pixel(x, kYCentro), 0) << x;
  for (int x = 310; x <= 639; ++x) EXPECT_EQ(picture.Pixel(x, kYCentro), kYellow) << x;
  for (int y = 0; y <= 89; ++y) EXPECT_EQ(picture.Pixel(kXCentro, y), kYellow) << y;
  for (int y = 91; y <= 389; ++y) EXPECT_EQ(picture.Pixel(kXCentro, y), 0) << y;
  for (int y = 391; y <= 479; ++y) EXPECT_EQ(picture.Pixel(kXCentro, y), kYellow) << y;
}

// sinus: the erase follows the second phasor, so the first one's vectors stay.
TEST(TwoPhasors, FirstFrameAt90And0ErasesAtTheSecondTip) {
  ProgramRun run = RunSinus("90\n0\n", 1);
  ASSERT_EQ(run.status, 0) << run.err;
  Point tip1 = {160, 90}, tip2 = {310, 240};
  Picture expected;
  expected.StaticFigure({{160, 91}, {310, 240}})
      .Circle(kYellow)
      .Line(kCentro, tip1, kYellow)
      .TraceAxes()
      .Pixel({kTraceOrigin, tip1.y}, kYellow)
      .Line(kCentro, {kXCentro, tip1.y}, kYellow)
      .Line(kCentro, {tip1.x, kYCentro}, kYellow)
      .Circle(kGreen)
      .Pixel({kTraceOrigin, tip2.y}, kGreen)
      .Strokes(tip2, 0);
  EXPECT_EQ(Differences(run.snapshots[2], Picture().StaticFigure({{160, 91}, {310, 240}})), "");
  EXPECT_EQ(Differences(run.snapshots[3], expected), "");
}

// Whether a colour-14 pixel lies within one pixel of a point.
bool YellowNear(const Snapshot& snapshot, double x, double y) {
  for (int dy = -1; dy <= 1; ++dy) {
    for (int dx = -1; dx <= 1; ++dx) {
      if (snapshot.Pixel(int(x) + dx, int(y) + dy) == kYellow) return true;
    }
  }
  return false;
}

TEST(TwoPhasors, DifferentPhasesFillTheDiscWithTheFirstPhasorsRadii) {
  ProgramRun early = RunSinus("90\n0\n", 10);
  ProgramRun late = RunSinus("90\n0\n", 40);
  ASSERT_EQ(early.status, 0) << early.err;
  ASSERT_EQ(late.status, 0) << late.err;
  EXPECT_GT(CountInsideDisc(late.snapshots[3], kYellow),
            CountInsideDisc(early.snapshots[3], kYellow));
  // Half way along the first phasor's vector of every fifth frame (0.03 rad a frame);
  // the first ones lie on the centre axis, which the erase of the projections blanks.
  for (int frame = 5; frame < 40; frame += 5) {
    double angle = 1.57 + 0.03 * frame;
    EXPECT_TRUE(YellowNear(late.snapshots[3], kXCentro + 75 * std::cos(angle),
                           kYCentro - 75 * std::sin(angle)))
        << "frame " << frame + 1;
  }
}

TEST(TwoPhasors, EqualPhasesGiveOnePhasorWithAGreenCircleAndGreenTrace) {
  ProgramRun run = RunSinus("-90\n-90\n", 100);
  ASSERT_EQ(run.status, 0) << run.err;
  const Snapshot& picture = run.snapshots[3];
  EXPECT_EQ(CountInsideDisc(picture, kYellow), 0);

  Picture circle;
  circle.Circle(kGreen);
  int not_green = 0;
  for (Point p : Covered(circle)) not_green += picture.Pixel(p.x, p.y) != kGreen;
  EXPECT_LE(not_green, 3) << "only the last erase may cross the circle";

  for (int x = kTraceOrigin + 1; x < kTraceOrigin + 100; ++x) {
    std::vector<int> points = TracePointsIn(picture, x);
    ASSERT_EQ(points.size(), 1u) << "column " << x;
    EXPECT_EQ(picture.Pixel(x, points[0]), kGreen) << "column " << x;
  }
}

struct NotANumberCase {
  const char* program;
  const char* input;
};

// Test names show the case, not its bytes.
void PrintTo(const NotANumberCase& c, std::ostream* out) { *out << c.input; }

class PhaseNotANumber : public testing::TestWithParam<NotANumberCase> {};

// No tip is a number: the strokes to it are not drawn, so only the circle and the
// axes show, and the run goes on to its normal end.
TEST_P(PhaseNotANumber, DrawsOnlyTheCircleAndTheAxes) {
  const NotANumberCase& phase = GetParam();
  bool two = std::string(phase.program) == "sinus";
  ProgramRun run = two ? RunSinus(phase.input, 5) : RunSinusoid(phase.input, 5);
  EXPECT_EQ(run.status, 0) << run.err;
  ASSERT_GE(run.snapshots.size(), 4u);
  EXPECT_EQ(Differences(run.snapshots[2], Picture().StaticFigure({})), "");
  Picture expected;
  expected.StaticFigure({}).TraceAxes().Circle(two ? kGreen : kYellow);
  EXPECT_EQ(Differences(run.snapshots[3], expected), "");
}

INSTANTIATE_TEST_SUITE_P(Inputs, PhaseNotANumber,
                         testing::Values(NotANumberCase{"sinusoid", "+INF\n"},
                                         NotANumberCase{"sinusoid", "-INF\n"},
                                         NotANumberCase{"sinusoid", "+NAN\n"},
                                         NotANumberCase{"sinusoid", "1e300\n"},  // beyond 2^53 rad
                                         NotANumberCase{"sinus", "+NAN\n1e300\n"}));

}  // namespace
}  // namespace aula_test::phasor
