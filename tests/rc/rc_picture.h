// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What the RC tests share: one headless cycle of a program, the plot window's
// pixels in its snapshots, and the expected drawing of a step replayed with
// the platform's own line rasteriser.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "platform/machine/machine.h"
#include "platform/machine/raster.h"
#include "tests/support/program_run.h"

namespace rc_test {

using aula_test::ProgramRun;
using aula_test::RunOptions;
using aula_test::Snapshot;

// The plot window's top-left corner on the screen.
constexpr int kLeft = 64;
constexpr int kTop = 96;

// The snapshots of a cycle run with keys "x x x b": the text screen at key
// wait 1, the graph frame at key wait 2, the charge at key wait 3, the
// discharge at the final key.
struct Cycle {
  ProgramRun run;
  const Snapshot& Named(const std::string& name) const {
    for (const auto& snapshot : run.snapshots) {
      if (snapshot.name == name) return snapshot;
    }
    ADD_FAILURE() << "no snapshot " << name;
    static const Snapshot kNone{"", true, {}, std::vector<unsigned char>(640 * 480)};
    return kNone;
  }
  const Snapshot& dialogue() const { return Named("001.txt"); }
  const Snapshot& frame() const { return Named("002.png"); }
  const Snapshot& charge() const { return Named("003.png"); }
  const Snapshot& discharge() const { return Named("004.png"); }
};

// input: the typed lines, E (V(0)) R C te color, one a line.
inline Cycle RunCycle(const std::string& program, const std::string& input,
                      const std::string& keys = "x x x b") {
  return Cycle{aula_test::RunProgram(program, {.input = input, .keys = keys})};
}

inline unsigned char PlotPixel(const Snapshot& snapshot, int x, int y) {
  return snapshot.Pixel(kLeft + x, kTop + y);
}

// Inclusive, in plot-window coordinates.
struct Rect {
  int left, top, right, bottom;
};
constexpr Rect kWholeWindow{0, 0, 512, 336};

// A line as the program draws it into the plot window.
struct Line {
  int x1, y1, x2, y2;
  unsigned char color;
};

// The picture before, with the lines drawn over it in order, clipped to the plot window.
inline std::vector<unsigned char> Replay(const Snapshot& before, const std::vector<Line>& lines) {
  aula::Framebuffer frame;
  std::copy(before.pixels.begin(), before.pixels.end(), frame.data());
  const aula::ClipRect window{kLeft, kTop, kLeft + 512, kTop + 336};
  for (const Line& l : lines) {
    aula::DrawLine(frame, window, kLeft + l.x1, kTop + l.y1, kLeft + l.x2, kTop + l.y2, l.color);
  }
  return {frame.data(), frame.data() + 640 * 480};
}

// The points of the rectangle where the snapshot differs from the expected
// picture, as "(x,y)=shown/expected", to make a failure readable.
inline std::string Differences(const Snapshot& shown, const std::vector<unsigned char>& expected,
                               Rect r) {
  std::string out;
  int count = 0;
  for (int y = r.top; y <= r.bottom; ++y) {
    for (int x = r.left; x <= r.right; ++x) {
      int at = (kTop + y) * 640 + kLeft + x;
      if (shown.pixels[at] == expected[at]) continue;
      if (++count <= 12) {
        out += "(" + std::to_string(x) + "," + std::to_string(y) +
               ")=" + std::to_string(shown.pixels[at]) + "/" + std::to_string(expected[at]) + " ";
      }
    }
  }
  if (count > 12) out += "... " + std::to_string(count) + " in all";
  return out;
}

// Maximal runs [first, last] of a colour along a plot-window row, between two columns.
inline std::vector<std::pair<int, int>> Runs(const Snapshot& snapshot, int row, int from, int to,
                                             unsigned char color) {
  std::vector<std::pair<int, int>> runs;
  for (int x = from; x <= to; ++x) {
    if (PlotPixel(snapshot, x, row) != color) continue;
    if (!runs.empty() && runs.back().second == x - 1) {
      runs.back().second = x;
    } else {
      runs.push_back({x, x});
    }
  }
  return runs;
}

// How many pixels of the rectangle show the colour.
inline int CountInWindow(const Snapshot& snapshot, unsigned char color, Rect r) {
  int count = 0;
  for (int y = r.top; y <= r.bottom; ++y) {
    for (int x = r.left; x <= r.right; ++x) count += PlotPixel(snapshot, x, y) == color;
  }
  return count;
}

// The curves' colours for the base colour 4 that the phase tests type.
constexpr unsigned char kVoltage = 6;
constexpr unsigned char kCurrent = 7;

// One step of a phase: its voltage segment and the row of its dash, checked in
// the columns that no other step draws in.
struct StepCase {
  const char* name;
  const char* program;
  const char* input;
  Line voltage;
  int dash_row;
  int first_column, last_column;
};

// Test names show the case, not its bytes.
inline void PrintTo(const StepCase& c, std::ostream* out) { *out << c.name; }

// The step drawn over the picture before the phase: exactly its segment, then
// its dash, in the step's own columns.
inline void ExpectStep(const Snapshot& before, const Snapshot& after, const StepCase& c) {
  Line segment = c.voltage;
  segment.color = kVoltage;
  Line dash{c.voltage.x1, c.dash_row, c.voltage.x2, c.dash_row, kCurrent};
  Rect columns{c.first_column, 0, c.last_column, 336};
  EXPECT_EQ(Differences(after, Replay(before, {segment, dash}), columns), "")
      << "shown/expected, in columns " << c.first_column << "-" << c.last_column;
}

// The step boundaries that dashes alternating between two rows show: the ends
// of the runs of the current's colour on both rows, in order.
inline std::vector<int> DashEnds(const Snapshot& snapshot, int row_a, int row_b, int from, int to) {
  std::vector<std::pair<int, int>> runs = Runs(snapshot, row_a, from, to, kCurrent);
  std::vector<std::pair<int, int>> more = Runs(snapshot, row_b, from, to, kCurrent);
  runs.insert(runs.end(), more.begin(), more.end());
  std::sort(runs.begin(), runs.end());
  std::vector<int> ends;
  for (const auto& run : runs) ends.push_back(run.second);
  return ends;
}

}  // namespace rc_test
