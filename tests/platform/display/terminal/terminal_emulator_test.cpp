// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The terminal display in real terminal emulators on a private X server: kitty
// through its graphics protocol, xterm as a VT340 through sixel. The picture is
// found, pixel for pixel at the scale chosen, in screenshots of the window; the
// terminal's modes are as they were after each way out, and no picture is left.
#include <gtest/gtest.h>

#include <signal.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <thread>

#include "platform/machine/machine.h"
#include "tests/support/emulator_run.h"
#include "tests/support/program_run.h"
#include "tests/support/x_session.h"

namespace aula {
namespace {

using aula_test::Capture;
using aula_test::EmulatorRun;
using Clock = std::chrono::steady_clock;

// A channel may be off by a little: sixel colours are given in percent.
constexpr int kTolerance = 3;

bool Near(uint32_t a, uint32_t b) {
  for (int shift : {0, 8, 16}) {
    if (std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)) >
        kTolerance) {
      return false;
    }
  }
  return true;
}

uint32_t Shown(const Framebuffer& frame, int x, int y) { return kPalette[frame.At(x, y)]; }

// Whether the capture holds the whole picture, each pixel a square of scale x
// scale, anywhere in it: a few lit pixels are looked at first, then all.
bool HoldsPicture(const Capture& capture, const Framebuffer& frame, int scale) {
  const int width = kScreenWidth * scale, height = kScreenHeight * scale;
  std::vector<std::pair<int, int>> probes;
  for (int y = 0; y < kScreenHeight && probes.size() < 64; y += 7) {
    for (int x = 0; x < kScreenWidth && probes.size() < 64; x += 13) {
      if (frame.At(x, y) != 0) probes.push_back({x, y});
    }
  }
  for (int top = 0; top + height <= capture.height; ++top) {
    for (int left = 0; left + width <= capture.width; ++left) {
      bool probed = true;
      for (auto [x, y] : probes) {
        if (!Near(capture.At(left + x * scale, top + y * scale), Shown(frame, x, y))) {
          probed = false;
          break;
        }
      }
      if (!probed) continue;
      bool whole = true;
      for (int y = 0; y < height && whole; ++y) {
        for (int x = 0; x < width && whole; ++x) {
          whole = Near(capture.At(left + x, top + y), Shown(frame, x / scale, y / scale));
        }
      }
      if (whole) return true;
    }
  }
  return false;
}

// Screenshots until one holds the picture (or, with shown false, one that does
// not), for at most timeout_ms.
bool ShowsPicture(const std::string& display, const std::string& window, const Framebuffer& frame,
                  int scale, bool shown = true, int timeout_ms = 20000) {
  const auto deadline = Clock::now() + std::chrono::milliseconds(timeout_ms);
  do {
    Capture capture;
    if (aula_test::CaptureWindow(display, window, &capture) &&
        HoldsPicture(capture, frame, scale) == shown) {
      return true;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
  } while (Clock::now() < deadline);
  return false;
}

Framebuffer FrameOf(const aula_test::Snapshot& snapshot) {
  Framebuffer frame;
  std::copy(snapshot.pixels.begin(), snapshot.pixels.end(), frame.data());
  return frame;
}

enum class Ending { kFinalKey, kCtrlC, kSigterm };

struct EmulatorCase {
  const char* what;
  aula_test::Emulator (*emulator)();
  const char* tool;
  int scale;
  Ending ending;
};

void PrintTo(const EmulatorCase& c, std::ostream* out) { *out << c.what; }

class EmulatorTest : public ::testing::TestWithParam<EmulatorCase> {
 protected:
  void SetUp() override {
    std::string missing = aula_test::MissingWindowTools();
    if (std::system((std::string("command -v ") + GetParam().tool + " >/dev/null").c_str()) != 0) {
      missing += std::string(missing.empty() ? "" : " ") + GetParam().tool;
    }
    if (missing.empty()) return;
    const char* ci = std::getenv("CI");
    if (ci != nullptr && std::strcmp(ci, "true") == 0)
      FAIL() << missing << " missing; CI must have it";
    GTEST_SKIP() << missing << " not installed";
  }
};

// emptycap's graph frame, then the charge and discharge after F1 (which passes
// key waits 2 and 3), then the run ends; its window shows no picture after.
TEST_P(EmulatorTest, EmptycapPictureAndAWayOut) {
  const EmulatorCase& c = GetParam();
  aula_test::RunOptions headless;
  headless.input = "10\n1000\n0.000001\n5\n4\n";
  headless.keys = "x x x b";
  auto snapshots = aula_test::RunProgram("emptycap", headless).snapshots;
  ASSERT_GE(snapshots.size(), 4u);

  aula_test::XServer server;
  std::string error;
  ASSERT_TRUE(server.Start(&error)) << error;
  EmulatorRun run(c.emulator(), "emptycap", server);
  std::string window = run.WaitForWindow();
  ASSERT_FALSE(window.empty()) << c.what << " shows no window";
  std::optional<pid_t> pid = run.ProgramPid();
  ASSERT_TRUE(pid.has_value());
  run.Type("10\r1000\r0.000001\r5\r");
  run.Type("x");
  run.Type("4\r");
  ASSERT_TRUE(ShowsPicture(server.display(), window, FrameOf(snapshots[1]), c.scale))
      << "the graph frame is not in the window";
  run.Keys({"F1"});
  ASSERT_TRUE(ShowsPicture(server.display(), window, FrameOf(snapshots[3]), c.scale))
      << "the charge and discharge are not in the window";
  int status = 0;
  switch (c.ending) {
    case Ending::kFinalKey:
      run.Type("b");
      break;
    case Ending::kCtrlC:
      run.Keys({"ctrl+c"});
      status = 130;
      break;
    case Ending::kSigterm:
      kill(*pid, SIGTERM);
      status = 128 + SIGTERM;
      break;
  }
  EXPECT_EQ(run.WaitForExit(), status);
  EXPECT_EQ(run.ModesAfter(), run.ModesBefore());
  EXPECT_TRUE(ShowsPicture(server.display(), window, FrameOf(snapshots[3]), c.scale, false, 5000))
      << "the picture is left in the window";
}

class SinusEmulatorTest : public EmulatorTest {};

// sinus's static figure of two phases; the animation that follows ends at "b".
TEST_P(SinusEmulatorTest, StaticFigure) {
  const EmulatorCase& c = GetParam();
  aula_test::RunOptions headless;
  headless.input = "90\n0\n";
  headless.keys = "x x x b";
  auto snapshots = aula_test::RunProgram("sinus", headless).snapshots;
  ASSERT_GE(snapshots.size(), 3u);
  ASSERT_TRUE(snapshots[2].graphics);

  aula_test::XServer server;
  std::string error;
  ASSERT_TRUE(server.Start(&error)) << error;
  EmulatorRun run(c.emulator(), "sinus", server);
  std::string window = run.WaitForWindow();
  ASSERT_FALSE(window.empty()) << c.what << " shows no window";
  ASSERT_TRUE(run.ProgramPid().has_value());
  run.Type("x90\r0\rx");
  ASSERT_TRUE(ShowsPicture(server.display(), window, FrameOf(snapshots[2]), c.scale))
      << "the static figure is not in the window";
  run.Type("xb");
  EXPECT_EQ(run.WaitForExit(), 0);
  EXPECT_EQ(run.ModesAfter(), run.ModesBefore());
  EXPECT_TRUE(ShowsPicture(server.display(), window, FrameOf(snapshots[2]), c.scale, false, 5000))
      << "the picture is left in the window";
}

INSTANTIATE_TEST_SUITE_P(
    Emulators, EmulatorTest,
    ::testing::Values(
        EmulatorCase{"kitty_final_key", aula_test::KittyEmulator, "kitty", 1, Ending::kFinalKey},
        EmulatorCase{"kitty_twice_ctrl_c", aula_test::KittyEmulatorTwice, "kitty", 2,
                     Ending::kCtrlC},
        EmulatorCase{"kitty_sigterm", aula_test::KittyEmulator, "kitty", 1, Ending::kSigterm},
        EmulatorCase{"xterm_final_key", aula_test::XtermSixelEmulator, "xterm", 1,
                     Ending::kFinalKey},
        EmulatorCase{"xterm_ctrl_c", aula_test::XtermSixelEmulator, "xterm", 1, Ending::kCtrlC},
        EmulatorCase{"xterm_sigterm", aula_test::XtermSixelEmulator, "xterm", 1, Ending::kSigterm}),
    [](const auto& info) { return std::string(info.param.what); });

INSTANTIATE_TEST_SUITE_P(Emulators, SinusEmulatorTest,
                         ::testing::Values(EmulatorCase{"kitty_twice",
                                                        aula_test::KittyEmulatorTwice, "kitty", 2,
                                                        Ending::kFinalKey},
                                           EmulatorCase{"xterm", aula_test::XtermSixelEmulator,
                                                        "xterm", 1, Ending::kFinalKey}),
                         [](const auto& info) { return std::string(info.param.what); });

// Polls the run's terminal until it has the size, for at most timeout_ms.
bool HasSize(const EmulatorRun& run, const std::string& size, int timeout_ms = 20000) {
  const auto deadline = Clock::now() + std::chrono::milliseconds(timeout_ms);
  do {
    if (run.TerminalSize() == size) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  } while (Clock::now() < deadline);
  return false;
}

// How many pixels of the capture show the colour.
int PixelsOf(const Capture& capture, uint32_t color) {
  int count = 0;
  for (uint32_t rgb : capture.rgb) count += Near(rgb, color);
  return count;
}

// Screenshots until the window shows the picture in characters: the graph
// frame's grid in its colour, in many pixels (braille's dots are small).
bool ShowsTheGrid(const std::string& display, const std::string& window, int timeout_ms = 20000) {
  const auto deadline = Clock::now() + std::chrono::milliseconds(timeout_ms);
  do {
    Capture capture;
    if (aula_test::CaptureWindow(display, window, &capture) &&
        PixelsOf(capture, kPalette[4]) > capture.width * capture.height / 200) {
      return true;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
  } while (Clock::now() < deadline);
  return false;
}

class XtermSizeTest : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    std::string missing = aula_test::MissingWindowTools();
    if (std::system("command -v xterm >/dev/null") != 0) missing += " xterm";
    if (missing.empty()) return;
    const char* ci = std::getenv("CI");
    if (ci != nullptr && std::strcmp(ci, "true") == 0)
      FAIL() << missing << " missing; CI must have it";
    GTEST_SKIP() << missing << " not installed";
  }
};

// xterm opened at 80 x 24: allowed to, it takes the text screen's 25 rows when
// asked, and is given back its 24 at the end; not allowed, it stays at 24 and
// the run goes on there, its picture too. Either way the run ends as usual.
TEST_P(XtermSizeTest, EightyByTwentyFourRunsBothWays) {
  const bool window_ops = GetParam();
  aula_test::XServer server;
  std::string error;
  ASSERT_TRUE(server.Start(&error)) << error;
  EmulatorRun run(aula_test::XtermEmulator(window_ops), "emptycap", server,
                  {{"COLORTERM", "truecolor"}});
  std::string window = run.WaitForWindow();
  ASSERT_FALSE(window.empty()) << "xterm shows no window";
  ASSERT_TRUE(run.ProgramPid().has_value());
  if (window_ops) {
    EXPECT_TRUE(HasSize(run, "25 80")) << "now " << run.TerminalSize();
  }
  run.Type("10\r1000\r0.000001\r5\r");
  run.Type("x");
  run.Type("4\r");
  ASSERT_TRUE(ShowsTheGrid(server.display(), window)) << "no picture in the window";
  EXPECT_EQ(run.TerminalSize(), window_ops ? "25 80" : "24 80");
  run.Keys({"F1"});
  run.Type("b");
  EXPECT_EQ(run.WaitForExit(), 0);
  EXPECT_EQ(run.ModesAfter(), run.ModesBefore());
  EXPECT_TRUE(HasSize(run, "24 80")) << "left at " << run.TerminalSize();
}

INSTANTIATE_TEST_SUITE_P(WindowOps, XtermSizeTest, ::testing::Bool(), [](const auto& info) {
  return info.param ? "resize_allowed" : "resize_refused";
});

}  // namespace
}  // namespace aula
