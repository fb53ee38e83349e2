// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The terminal display's output: bytes sent for one sinusoid frame after the
// first (only what changed goes) and for one whole RC picture, and the time to
// turn the framebuffer into them, for each painter: half blocks (0), quadrants
// (1), sextants (2), sixel (3), the kitty image with changed parts (4) or
// replaced whole (5), braille (6). The pictures in characters carry the
// programs' strings as text.
// The pictures are the programs' own drawing, run in this process. Whole runs
// on a pseudo-terminal and in tmux give the time to the first screen and the
// frame period of an animation.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "bench/in_process.h"
#include "bench/process_run.h"
#include "phasor/animation.h"
#include "platform/display/terminal/console_cells.h"
#include "platform/display/terminal/terminal_block_picture.h"
#include "platform/display/terminal/terminal_cells.h"
#include "platform/display/terminal/terminal_kitty.h"
#include "platform/display/terminal/terminal_render.h"
#include "platform/display/terminal/terminal_sixel.h"
#include "platform/machine/cp437.h"
#include "platform/pc/arith.h"
#include "platform/pc/graphics.h"
#include "platform/run/run.h"
#include "rc/cycle.h"
#include "rc/globals.h"
#include "tests/support/pty_run.h"
#include "tests/support/tmux_run.h"

namespace {

using aula::Framebuffer;

using aula_bench::StartHeadlessRun;

// Two pictures that follow one another in sinusoid's animation (phase 30), as
// each is shown during its pause, well into the trace.
bool SinusoidFrames(benchmark::State& state, Framebuffer* first, Framebuffer* second) {
  if (!StartHeadlessRun(state)) return false;
  pc::phasor::Figura figura;
  short driver = 3, mode = 2, colore_sfondo = 0;
  figura.raggio = 150.0;
  figura.omegapixel = 0.575;
  figura.tmax = 10000.0;
  pc::phasor::StartGraphics(figura, driver, mode, colore_sfondo);
  pc::phasor::StartAnimation(figura);
  const double costfase = 0.5233;
  pc::phasor::DrawStaticFigure(figura, {costfase});
  const pc::phasor::Passo passo = {100, 100000.0};
  double angolo = 0.0;
  for (int frame = 0; frame <= 120; ++frame) {
    pc::phasor::DrawPhasor(figura, costfase, angolo);
    if (frame == 119) *first = aula::CurrentMachine().frame;
    if (frame == 120) *second = aula::CurrentMachine().frame;
    pc::phasor::EndFrame(figura, passo);
  }
  return true;
}

// emptycap's picture at the final key: grid, labels, hints, charge and discharge.
bool RcPicture(benchmark::State& state, Framebuffer* picture) {
  if (!StartHeadlessRun(state)) return false;
  using namespace pc::rc;
  E = 10, R = 1000, C = 0.000001, te = 5, color = 4;
  aula_bench::DrawEmptycapCycle();
  *picture = aula::CurrentMachine().frame;
  return true;
}

// emptycap's picture at the key after the charge: grid, labels, hints, the charge.
bool RcPictureAfterCharge(benchmark::State& state, Framebuffer* picture) {
  if (!StartHeadlessRun(state)) return false;
  using namespace pc::rc;
  E = 10, R = 1000, C = 0.000001, te = 5, color = 4;
  aula_bench::DrawEmptycapCharge();
  *picture = aula::CurrentMachine().frame;
  return true;
}

// The bytes no encoding of these cells can go below: each cell that is not the
// terminal's own blank sent as one character, with no colour change and no
// cursor move at all.
size_t CharactersAlone(const aula::CellGrid& grid) {
  size_t bytes = 0;
  for (int row = 0; row < grid.rows(); ++row) {
    for (int column = 0; column < grid.columns(); ++column) {
      const aula::TerminalCell& cell = grid.At(column, row);
      if (cell.glyph == U' ' && cell.background == aula::kDefaultColor) continue;
      bytes += aula::Utf8Length(cell.glyph);
    }
  }
  return bytes;
}

void ReportBytes(benchmark::State& state, size_t bytes, size_t whole_picture) {
  state.counters["bytes"] = static_cast<double>(bytes);
  state.counters["of_whole"] = static_cast<double>(bytes) / static_cast<double>(whole_picture);
  state.counters["whole"] = static_cast<double>(whole_picture);
}

// The painters measured, by the first argument of each benchmark.
enum Painter { kHalfBlocks, kQuadrants, kSextants, kSixel, kKittyParts, kKittyWhole, kBraille };

// A cell size of a common terminal font, for the images.
constexpr int kCellWidth = 10;
constexpr int kCellHeight = 20;

// One painter and the cell painter it may draw through, for a terminal this size.
struct PainterUnderTest {
  PainterUnderTest(int kind, int columns, int rows) : cells(aula::ColorDepth::kDirect) {
    switch (kind) {
      case kHalfBlocks:
      case kQuadrants:
      case kSextants: {
        const aula::CellShape shapes[] = {aula::kHalfBlocks, aula::kQuadrants, aula::kSextants};
        picture = std::make_unique<aula::BlockPicture>(shapes[kind], columns, rows, cells);
        break;
      }
      case kBraille:
        picture = std::make_unique<aula::BlockPicture>(aula::kBraille, columns, rows, cells);
        break;
      case kSixel:
#ifdef AULA_HAVE_SIXEL
        picture = std::make_unique<aula::SixelPainter>(kCellWidth, kCellHeight);
#endif
        break;
      default:
        picture = std::make_unique<aula::KittyPainter>(
            aula::PlaceKittyImage(columns, rows, kCellWidth, kCellHeight),
            kind == kKittyParts ? aula::KittyUpdate::kChangedParts
                                : aula::KittyUpdate::kWholeImage);
    }
  }
  aula::TerminalPainter cells;
  std::unique_ptr<aula::PicturePainter> picture;
};

// Arguments: the painter, the terminal's columns and rows.
void BM_PictureSinusoidFrameAfterFirst(benchmark::State& state) {
  Framebuffer first, second;
  if (!SinusoidFrames(state, &first, &second)) return;
  PainterUnderTest painter(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)),
                           static_cast<int>(state.range(2)));
  if (painter.picture == nullptr) return state.SkipWithError("this build has no sixel");
  size_t whole = painter.picture->Paint(first, 0).size();
  // The two frames in turn: the bytes each way, on average.
  size_t bytes = 0, paints = 0;
  bool forth = true;
  for (auto _ : state) {
    bytes += painter.picture->Paint(forth ? second : first, 0).size();
    ++paints;
    forth = !forth;
  }
  ReportBytes(state, bytes / std::max<size_t>(paints, 1), whole);
}

void BM_PictureRcWhole(benchmark::State& state) {
  Framebuffer picture;
  if (!RcPicture(state, &picture)) return;
  size_t bytes = 0;
  for (auto _ : state) {
    PainterUnderTest painter(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)),
                             static_cast<int>(state.range(2)));
    if (painter.picture == nullptr) return state.SkipWithError("this build has no sixel");
    bytes = painter.picture->Paint(picture, 0).size();
  }
  ReportBytes(state, bytes, bytes);
}

// The half-block picture after the charge at 80 x 25, in each colour depth:
// 16 colours (0), 256 (1), 24-bit (2). floor = the bytes of its characters alone.
void BM_HalfBlocksRcAfterCharge(benchmark::State& state) {
  Framebuffer picture;
  if (!RcPictureAfterCharge(state, &picture)) return;
  const aula::ColorDepth depths[] = {aula::ColorDepth::k16, aula::ColorDepth::k256,
                                     aula::ColorDepth::kDirect};
  const aula::CellGrid grid = aula::PictureCells(picture, 0, 80, 25, aula::kHalfBlocks);
  size_t bytes = 0;
  for (auto _ : state) {
    aula::TerminalPainter painter(depths[state.range(0)]);
    bytes = painter.Paint(grid, std::nullopt).size();
  }
  state.counters["bytes"] = static_cast<double>(bytes);
  state.counters["floor"] = static_cast<double>(CharactersAlone(grid));
}
BENCHMARK(BM_HalfBlocksRcAfterCharge)
    ->DenseRange(0, 2)
    ->ArgName("depth")
    ->Unit(benchmark::kMicrosecond);

// The same picture in 16 colours as a console that prints escapes takes it: the
// painter's bytes turned into the console's cells (before WriteConsoleOutputW).
void BM_ConsoleCellsRcAfterCharge(benchmark::State& state) {
  Framebuffer picture;
  if (!RcPictureAfterCharge(state, &picture)) return;
  const aula::CellGrid grid = aula::PictureCells(picture, 0, 80, 25, aula::kHalfBlocks);
  for (auto _ : state) {
    aula::TerminalPainter painter(aula::ColorDepth::k16);
    aula::ConsoleCells console(80, 25, 0x07);
    console.Feed(painter.Paint(grid, std::nullopt));
    benchmark::DoNotOptimize(console.TakeChanged());
  }
}
BENCHMARK(BM_ConsoleCellsRcAfterCharge)->Unit(benchmark::kMicrosecond);

void PaintersAndSizes(benchmark::internal::Benchmark* benchmark) {
  for (int painter = kHalfBlocks; painter <= kBraille; ++painter) {
    benchmark->Args({painter, 80, 25})->Args({painter, 200, 60});
  }
  benchmark->ArgNames({"painter", "columns", "rows"})->Unit(benchmark::kMicrosecond);
}
BENCHMARK(BM_PictureSinusoidFrameAfterFirst)->Apply(PaintersAndSizes);
BENCHMARK(BM_PictureRcWhole)->Apply(PaintersAndSizes);

// From the start of emptycap on a pseudo-terminal to its first screen (the
// prompt for E), with a terminal that answers the display's questions and one
// that answers nothing. Argument: 1 when the terminal answers.
void BM_TerminalFirstScreen(benchmark::State& state) {
  aula_test::PtyOptions options;
  options.answers = state.range(0) == 1;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    aula_test::PtyRun run("emptycap", options);
    bool shown =
        run.ReadUntil([](const std::string& out) { return out.find("E =") != std::string::npos; });
    const auto end = std::chrono::steady_clock::now();
    run.Type("\x03");
    if (!shown || run.WaitForExit() != 130) {
      state.SkipWithError("emptycap did not show its first screen on the pseudo-terminal");
      return;
    }
    state.SetIterationTime(std::chrono::duration<double>(end - start).count());
  }
}
BENCHMARK(BM_TerminalFirstScreen)
    ->Arg(0)
    ->Arg(1)
    ->Iterations(5)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// sinusoid animating in tmux for 20 s of real time: each frame is its 100 ms
// pause plus drawing plus painting the terminal. ratio = frame period / 100 ms.
void BM_TerminalSinusoidFramePeriod(benchmark::State& state) {
  if (!aula_test::TmuxAvailable()) {
    state.SkipWithError("tmux is not installed: the frame period is not measured");
    return;
  }
  constexpr double kAnimationMs = 20000, kPauseMs = 100;
  char pattern[] = "/tmp/aula-bench-XXXXXX";
  const std::string snapshots = mkdtemp(pattern);
  aula_test::TmuxRunOptions options;
  options.input = "0\n";
  options.env = {
      {"AULA_KEYS", "x x x @20000 x"}, {"AULA_SNAPSHOTS", snapshots}, {"COLORTERM", "truecolor"}};
  for (auto _ : state) {
    aula_test::TmuxRun run("sinusoid", options);
    const bool ended = run.started() && run.WaitForExit(60000) == 0;
    // The snapshot of the kbhit that found the last key holds the whole trace.
    const int frames = ended ? aula_bench::FramesOnTheTrace(snapshots + "/004.png") : 0;
    if (frames == 0) {
      state.SkipWithError("the sinusoid run in tmux did not end as it should");
      break;
    }
    state.counters["frames"] = frames;
    state.counters["frame_ms"] = kAnimationMs / frames;
    state.counters["ratio"] = kAnimationMs / frames / kPauseMs;
  }
  std::filesystem::remove_all(snapshots);
}
BENCHMARK(BM_TerminalSinusoidFramePeriod)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
