// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What the phasor tests compare a run with: pictures drawn with the platform's
// own line and circle, the pixels of a stroke, and the runs that reach a frame.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/machine/machine.h"
#include "platform/machine/raster.h"
#include "tests/support/program_run.h"

namespace aula_test::phasor {

constexpr int kXCentro = 160;
constexpr int kYCentro = 240;
constexpr int kRaggio = 150;
constexpr int kTraceOrigin = 310;
constexpr unsigned char kYellow = 14;
constexpr unsigned char kGreen = 10;

struct Point {
  int x;
  int y;
  auto operator<=>(const Point&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, Point p) {
  return out << "(" << p.x << ", " << p.y << ")";
}

constexpr Point kCentro = {kXCentro, kYCentro};

// A picture built stroke by stroke, as a frame of the animation builds it.
class Picture {
 public:
  Picture() : frame_(std::make_unique<aula::Framebuffer>()) {}

  Picture& Line(Point a, Point b, unsigned char color) {
    aula::DrawLine(*frame_, aula::ClipRect{}, a.x, a.y, b.x, b.y, color);
    return *this;
  }
  Picture& Circle(unsigned char color) {
    aula::DrawCircle(*frame_, aula::ClipRect{}, kXCentro, kYCentro, kRaggio, color);
    return *this;
  }
  Picture& Pixel(Point p, unsigned char color) {
    aula::DrawPixel(*frame_, aula::ClipRect{}, p.x, p.y, color);
    return *this;
  }
  Picture& CentreAxes() {
    return Line({kXCentro, 0}, {kXCentro, 479}, kYellow)
        .Line({0, kYCentro}, {639, kYCentro}, kYellow);
  }
  Picture& TraceAxes() {
    return Line({kTraceOrigin, kYCentro}, {640, kYCentro}, kYellow)
        .Line({kTraceOrigin, 0}, {kTraceOrigin, 479}, kYellow);
  }
  // The static figure with a vector to each end point.
  Picture& StaticFigure(std::initializer_list<Point> ends) {
    Circle(kYellow).CentreAxes();
    for (Point end : ends) Line(kCentro, end, kYellow);
    return *this;
  }
  // The vector and the projections of a tip, in one colour.
  Picture& Strokes(Point tip, unsigned char color) {
    return Line(kCentro, tip, color)
        .Line(kCentro, {kXCentro, tip.y}, color)
        .Line(kCentro, {tip.x, kYCentro}, color);
  }

  unsigned char At(int x, int y) const { return frame_->At(x, y); }

 private:
  std::unique_ptr<aula::Framebuffer> frame_;
};

// The pixels a picture's strokes cover (any colour but 0).
inline std::set<Point> Covered(const Picture& picture) {
  std::set<Point> points;
  for (int y = 0; y < aula::kScreenHeight; ++y) {
    for (int x = 0; x < aula::kScreenWidth; ++x) {
      if (picture.At(x, y) != 0) points.insert({x, y});
    }
  }
  return points;
}

// Empty when the snapshot shows the picture; otherwise how many pixels differ and the first few.
inline std::string Differences(const Snapshot& snapshot, const Picture& picture) {
  if (!snapshot.graphics) return snapshot.name + " is not a graphics snapshot";
  int count = 0;
  std::ostringstream first;
  for (int y = 0; y < aula::kScreenHeight; ++y) {
    for (int x = 0; x < aula::kScreenWidth; ++x) {
      if (snapshot.Pixel(x, y) == picture.At(x, y)) continue;
      if (++count <= 5) {
        first << " (" << x << ", " << y << ") shows " << int(snapshot.Pixel(x, y)) << " for "
              << int(picture.At(x, y)) << ";";
      }
    }
  }
  if (count == 0) return "";
  return snapshot.name + ": " + std::to_string(count) + " pixels differ:" + first.str();
}

// The columns of a row, or the rows of a column, that show the background.
inline std::vector<int> BlankInRow(const Snapshot& snapshot, int y) {
  std::vector<int> xs;
  for (int x = 0; x < aula::kScreenWidth; ++x) {
    if (snapshot.Pixel(x, y) == 0) xs.push_back(x);
  }
  return xs;
}
inline std::vector<int> BlankInColumn(const Snapshot& snapshot, int x) {
  std::vector<int> ys;
  for (int y = 0; y < aula::kScreenHeight; ++y) {
    if (snapshot.Pixel(x, y) == 0) ys.push_back(y);
  }
  return ys;
}

// Every value from a to b, whichever is smaller.
inline std::vector<int> Span(int a, int b) {
  std::vector<int> values;
  for (int v = std::min(a, b); v <= std::max(a, b); ++v) values.push_back(v);
  return values;
}

// Pixels strictly inside the circle and off the centre axes, in a colour.
inline int CountInsideDisc(const Snapshot& snapshot, unsigned char color) {
  int count = 0;
  for (int y = kYCentro - kRaggio; y <= kYCentro + kRaggio; ++y) {
    for (int x = kXCentro - kRaggio; x <= kXCentro + kRaggio; ++x) {
      int dx = x - kXCentro, dy = y - kYCentro;
      bool inside = dx * dx + dy * dy < (kRaggio - 2) * (kRaggio - 2);
      if (inside && dx != 0 && dy != 0 && snapshot.Pixel(x, y) == color) ++count;
    }
  }
  return count;
}

// How many times a text appears in the output.
inline int Occurrences(const std::string& text, const std::string& part) {
  int count = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

// What the intro screen writes to standard output (the cursor moves write nothing),
// with the three empty lines before the first prompt.
inline std::string IntroOnOutput(const std::string& text7, const std::string& text8) {
  const std::string asterisks(55, '*');
  return asterisks +
         "\n"
         " RAPPRESENTAZIONE VETTORIALE DI UN SEGNALE SINUSOIDALE\n"
         "     Y(t) = A sen (6.28*f*t + fase iniziale in rad) \n"
         "             AUTORE: PROF. ZORVANDI\n" +
         asterisks + "\n\n       Premere un tasto qualsiasi per continuare\n" + text7 + "\n" +
         text8 + "\n\n\n\n";
}

// sinusoid with one phase typed, the static figure left with a key, and frames
// until the clock reaches frames x 100 ms. Snapshots: 0 title, 1 phase, 2 static
// figure, 3 after the last frame, 4 the text screen at the end.
inline ProgramRun RunSinusoid(const std::string& input, int frames) {
  return RunProgram("sinusoid",
                    {.input = input, .keys = "x x x @" + std::to_string(frames * 100) + " x"});
}

// sinus with two phases typed and frames until the clock reaches frames x 50 ms,
// then "b". Snapshots: 0 title, 1 prompts, 2 static figure, 3 after the last frame.
inline ProgramRun RunSinus(const std::string& input, int frames) {
  return RunProgram("sinus",
                    {.input = input, .keys = "x x x @" + std::to_string(frames * 50) + " b"});
}

}  // namespace aula_test::phasor
