// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The window display under a private X server (Xvfb): the time to bring the
// window up to date for one frame, and the frame period of a real-time sinusoid
// run against its 100 ms pause. Skipped where Xvfb or its tools are missing.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "bench/process_run.h"
#include "bench/process_usage.h"
#include "platform/display/display.h"
#include "platform/display/displays.h"
#include "platform/machine/machine.h"
#include "tests/support/program_run.h"
#include "tests/support/x_session.h"

namespace {

using aula_test::XServer;

// One X server for the whole benchmark binary, DISPLAY pointing at it; nullptr without one.
XServer* Server() {
  static std::unique_ptr<XServer> server = [] {
    auto started = std::make_unique<XServer>();
    std::string error;
    if (!started->Start(&error)) return std::unique_ptr<XServer>();
    setenv("DISPLAY", started->display().c_str(), 1);
    unsetenv("WAYLAND_DISPLAY");
    return started;
  }();
  return server.get();
}

std::unique_ptr<aula::Display> OpenWindow(benchmark::State& state) {
  if (Server() == nullptr) {
    state.SkipWithError("Xvfb cannot be started here: the window is not measured");
    return nullptr;
  }
  const aula::OpenDisplayFunction open = aula::FindDisplay(aula::DisplayTable(), "window")->open;
  auto window = open != nullptr ? open() : nullptr;
  if (window == nullptr) state.SkipWithError("this build has no window display");
  return window;
}

// Showing the text screen after one character of output: the whole 80 x 25 screen drawn
// into the texture, scaled into the window and presented.
void BM_WindowShowText(benchmark::State& state) {
  auto window = OpenWindow(state);
  if (window == nullptr) return;
  aula::Machine machine(false);
  for (int row = 1; row <= aula::kTextRows; ++row) {
    machine.text.MoveCursor(1, row);
    for (int column = 1; column < aula::kTextColumns; ++column)
      machine.text.Write('A' + column % 26);
  }
  int count = 0;
  for (auto _ : state) {
    machine.text.MoveCursor(40, 12);
    machine.text.Write(static_cast<unsigned char>('a' + count++ % 26));
    window->Show(machine);
  }
}
BENCHMARK(BM_WindowShowText)->Unit(benchmark::kMillisecond);

// Showing the graphics screen after one drawing call.
void BM_WindowShowGraphics(benchmark::State& state) {
  auto window = OpenWindow(state);
  if (window == nullptr) return;
  aula::Machine machine(false);
  machine.mode = aula::ScreenMode::kGraphics;
  for (int y = 0; y < aula::kScreenHeight; ++y) {
    for (int x = 0; x < aula::kScreenWidth; ++x) machine.frame.Set(x, y, (x / 40 + y / 30) % 16);
  }
  int count = 0;
  for (auto _ : state) {
    machine.frame.Set(count % aula::kScreenWidth, 240, static_cast<unsigned char>(count % 16));
    ++count;
    window->Show(machine);
  }
}
BENCHMARK(BM_WindowShowGraphics)->Unit(benchmark::kMillisecond);

// sinusoid animating in a window for 20 s of real time: each frame is its 100 ms
// pause plus drawing plus bringing the window up to date. ratio = frame period / 100 ms.
void BM_WindowSinusoidFramePeriod(benchmark::State& state) {
  if (Server() == nullptr) {
    state.SkipWithError("Xvfb cannot be started here: the window is not measured");
    return;
  }
  for (auto _ : state) {
    if (!aula_bench::SinusoidWindowFrames(state, *Server(), {}, 60000)) return;
  }
}
BENCHMARK(BM_WindowSinusoidFramePeriod)->Iterations(1)->Unit(benchmark::kMillisecond);

// CPU and memory of a program animating in the window: two whole runs that differ
// only in how long the animation lasts, so that what start-up and the dialogue
// cost cancels out. cpu_percent = the extra CPU time / the extra wall time, of one
// core; peak_kb = the longer run's peak resident memory.
void BM_WindowAnimationCpu(benchmark::State& state, const char* program, const char* input,
                           const char* last_key) {
  if (Server() == nullptr) {
    state.SkipWithError("Xvfb cannot be started here: the window is not measured");
    return;
  }
  constexpr int kShortMs = 1000, kLongMs = 11000;
  auto run_for = [&](int animation_ms) {
    const std::string keys = "x x x @" + std::to_string(animation_ms) + " " + last_key;
    return aula_bench::RunMeasured(aula_test::ProgramPath(program), input,
                                   {{"DISPLAY", Server()->display()},
                                    {"AULA_SCREEN", "window"},
                                    {"AULA_KEYS", keys},
                                    {"AULA_SNAPSHOTS", ""}});
  };
  for (auto _ : state) {
    const aula_bench::ProcessUsage brief = run_for(kShortMs);
    const aula_bench::ProcessUsage longer = run_for(kLongMs);
    if (brief.status != 0 || longer.status != 0) {
      state.SkipWithError("a window run did not end with status 0");
      return;
    }
    state.counters["cpu_percent"] =
        100 * (longer.cpu_s - brief.cpu_s) / (longer.wall_s - brief.wall_s);
    state.counters["whole_run_cpu_percent"] = 100 * longer.cpu_s / longer.wall_s;
    state.counters["peak_kb"] = longer.peak_kb;
  }
}
BENCHMARK_CAPTURE(BM_WindowAnimationCpu, sinusoid, "sinusoid", "0\n", "x")
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_WindowAnimationCpu, sinus, "sinus", "90\n0\n", "b")
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
