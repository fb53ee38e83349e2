// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The terminal display on a pseudo-terminal that plays the terminal: what it
// answers about itself decides between sixel pictures and half-blocks, and a
// terminal that answers nothing costs only a short wait.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "platform/display/display.h"
#include "platform/display/displays.h"
#include "platform/machine/cp437.h"
#include "platform/machine/machine.h"
#include "tests/support/gif_file.h"
#include "tests/support/headless_run.h"
#include "tests/support/kitty_canvas.h"
#include "tests/support/peak_memory.h"
#include "tests/support/program_run.h"
#include "tests/support/pty_run.h"
#include "tests/support/sixel_canvas.h"

namespace aula {
namespace {

using aula_test::PtyOptions;
using aula_test::PtyRun;

bool Has(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

// The text of terminal output, its control sequences (cursor moves among them) left out.
std::string WithoutControls(const std::string& out) {
  std::string text;
  for (size_t i = 0; i < out.size(); ++i) {
    if (out[i] != '\x1b') {
      text += out[i];
      continue;
    }
    if (i + 1 < out.size() && out[i + 1] == '[') {
      i += 2;
      while (i < out.size() && !(out[i] >= 0x40 && out[i] <= 0x7E)) ++i;
    }
  }
  return text;
}

// Whether the output draws a picture in characters: the UTF-8 leads of
// U+2580-U+25BF (half blocks, quadrants and the like) and of the braille
// patterns, U+2800-U+28FF.
bool HasPictureCharacters(const std::string& out) {
  for (const char* lead : {"\xe2\x96", "\xe2\xa0", "\xe2\xa1", "\xe2\xa2", "\xe2\xa3"}) {
    if (out.find(lead) != std::string::npos) return true;
  }
  return false;
}

// Types emptycap's dialogue and colour, up to the graph frame at key wait 2.
void ReachTheGraphFrame(PtyRun& run) {
  ASSERT_TRUE(run.ReadUntil([](const std::string& out) { return Has(out, "E ="); }));
  run.Type("10\r1000\r0.000001\r5\r");
  ASSERT_TRUE(run.ReadUntil([](const std::string& out) { return Has(out, "per continuare"); }));
  run.Type("x");
  ASSERT_TRUE(run.ReadUntil([](const std::string& out) { return Has(out, "(1..15):"); }));
  run.Type("4\r");
}

Framebuffer FrameOf(const aula_test::Snapshot& snapshot) {
  Framebuffer frame;
  std::copy(snapshot.pixels.begin(), snapshot.pixels.end(), frame.data());
  return frame;
}

const char kEmptycapInput[] = "10\n1000\n0.000001\n5\n4\n";

#ifdef AULA_HAVE_SIXEL

// Reads on until the sixel images sent so far show the picture.
::testing::AssertionResult ShowsSixelPicture(PtyRun& run, const Framebuffer& frame, int cell_width,
                                             int cell_height) {
  std::string why;
  bool shown = run.ReadUntil([&](const std::string& out) {
    aula_test::SixelCanvas canvas;
    if (!canvas.Take(out, cell_width, cell_height, &why)) return false;
    why = canvas.Mismatch(frame, 0);
    return why.empty();
  });
  if (shown) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "the sixel picture differs: " << why;
}

struct SixelTerminal {
  const char* what;
  PtyOptions options;
};

// Test names show the terminal, not its bytes.
void PrintTo(const SixelTerminal& terminal, std::ostream* out) { *out << terminal.what; }

class SixelTerminalTest : public ::testing::TestWithParam<SixelTerminal> {};

// The picture at full resolution, first whole, then (after F1 passes key waits 2
// and 3) only what the charge and discharge changed.
TEST_P(SixelTerminalTest, DrawsThePictureAsSixels) {
  aula_test::RunOptions headless;
  headless.input = kEmptycapInput;
  headless.keys = "x x x b";
  auto snapshots = aula_test::RunProgram("emptycap", headless).snapshots;
  ASSERT_GE(snapshots.size(), 4u);

  PtyRun run("emptycap", GetParam().options);
  ASSERT_TRUE(run.started());
  ReachTheGraphFrame(run);
  ASSERT_TRUE(ShowsSixelPicture(run, FrameOf(snapshots[1]), 10, 20));
  run.Type("\x1bOP");
  ASSERT_TRUE(ShowsSixelPicture(run, FrameOf(snapshots[3]), 10, 20));
  EXPECT_FALSE(HasPictureCharacters(run.output())) << "block cells sent to a sixel terminal";
  run.Type("b");
  EXPECT_EQ(run.WaitForExit(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Terminals, SixelTerminalTest,
    ::testing::Values(SixelTerminal{"cell size from the kernel",
                                    {100, 40, 1000, 800, true, "\x1b[?63;1;2;4;6;9;15;22c", ""}},
                      SixelTerminal{"cell size from the terminal's reply",
                                    {100, 40, 0, 0, true, "\x1b[?62;4;22c", "\x1b[6;20;10t"}}),
    [](const auto& info) { return "terminal" + std::to_string(info.index); });

#endif

const char kKittyAnswer[] = "\x1b_Gi=31;OK\x1b\\";

// Reads on until the kitty commands sent so far show the picture, scaled.
::testing::AssertionResult ShowsKittyPicture(PtyRun& run, const Framebuffer& frame, int scale,
                                             aula_test::KittyCanvas* canvas) {
  std::string why;
  bool shown = run.ReadUntil([&](const std::string& out) {
    *canvas = aula_test::KittyCanvas();
    if (!canvas->Take(out, &why)) return false;
    why = canvas->Mismatch(frame, 0, scale);
    return why.empty();
  });
  if (shown) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "the kitty image differs: " << why;
}

struct KittyTerminal {
  const char* what;
  PtyOptions options;
  int scale, column, row;
  const char* last_key;
  int status;
};

void PrintTo(const KittyTerminal& terminal, std::ostream* out) { *out << terminal.what; }

class KittyTerminalTest : public ::testing::TestWithParam<KittyTerminal> {};

// The picture as one image, scaled and centred, first whole and then (after F1
// passes key waits 2 and 3) with the charge and discharge drawn into it; gone
// from the screen however the run ends.
TEST_P(KittyTerminalTest, DrawsThePictureAsOneImage) {
  const KittyTerminal& terminal = GetParam();
  aula_test::RunOptions headless;
  headless.input = kEmptycapInput;
  headless.keys = "x x x b";
  auto snapshots = aula_test::RunProgram("emptycap", headless).snapshots;
  ASSERT_GE(snapshots.size(), 4u);

  PtyRun run("emptycap", terminal.options);
  ASSERT_TRUE(run.started());
  ReachTheGraphFrame(run);
  aula_test::KittyCanvas canvas;
  ASSERT_TRUE(ShowsKittyPicture(run, FrameOf(snapshots[1]), terminal.scale, &canvas));
  EXPECT_EQ(canvas.column(), terminal.column);
  EXPECT_EQ(canvas.row(), terminal.row);
  run.Type("\x1bOP");
  ASSERT_TRUE(ShowsKittyPicture(run, FrameOf(snapshots[3]), terminal.scale, &canvas));
  run.Type(terminal.last_key);
  EXPECT_EQ(run.WaitForExit(), terminal.status);
  std::string error;
  aula_test::KittyCanvas at_the_end;
  ASSERT_TRUE(at_the_end.Take(run.output(), &error)) << error;
  EXPECT_FALSE(at_the_end.shown()) << "the image is left on the screen";
  EXPECT_FALSE(HasPictureCharacters(run.output())) << "block cells sent to a kitty terminal";
  EXPECT_FALSE(Has(run.output(), "\x1bP")) << "sixels sent to a kitty terminal";
}

INSTANTIATE_TEST_SUITE_P(
    Terminals, KittyTerminalTest,
    ::testing::Values(KittyTerminal{"one to one",
                                    {100, 40, 1000, 800, true, "\x1b[?62;22c", "", kKittyAnswer},
                                    1,
                                    18,
                                    8,
                                    "b",
                                    0},
                      KittyTerminal{"twice, Ctrl-C",
                                    {200, 60, 2000, 1200, true, "\x1b[?62;4;22c", "", kKittyAnswer},
                                    2,
                                    36,
                                    6,
                                    "\x03",
                                    130},
                      KittyTerminal{
                          "the cell size from the terminal's reply",
                          {100, 40, 0, 0, true, "\x1b[?62;22c", "\x1b[6;20;10t", kKittyAnswer},
                          1,
                          18,
                          8,
                          "b",
                          0}),
    [](const auto& info) { return "terminal" + std::to_string(info.index); });

// Without attribute 4, or without room for the whole picture, the picture is
// drawn in block cells, never as sixels.
TEST(TerminalDisplayTest, BlockCellsWithoutSixel) {
  const PtyOptions kTerminals[] = {
      {100, 40, 1000, 800, true, "\x1b[?62;22c", ""},
      {100, 25, 1000, 400, true, "\x1b[?62;4;22c", ""},  // 16-pixel cells: no room for 480 rows
      {100, 40, 0, 0, true, "\x1b[?62;4;22c", ""},       // the cell size untold
  };
  for (const PtyOptions& options : kTerminals) {
    PtyRun run("emptycap", options);
    ASSERT_TRUE(run.started());
    ReachTheGraphFrame(run);
    EXPECT_TRUE(run.ReadUntil([](const std::string& out) { return HasPictureCharacters(out); }))
        << options.attributes.substr(1) << " " << options.rows;
    EXPECT_FALSE(Has(run.output(), "\x1bP"));
    run.Type("\x03");
    EXPECT_EQ(run.WaitForExit(), 130);
  }
}

// A terminal that answers none of the questions: the program goes on all the same.
TEST(TerminalDisplayTest, ATerminalThatDoesNotAnswerCostsNoHang) {
  PtyOptions options;
  options.answers = false;
  PtyRun run("emptycap", options);
  ASSERT_TRUE(run.started());
  EXPECT_TRUE(run.ReadUntil([](const std::string& out) { return Has(out, "MODELLO"); }));
  run.Type("\x03");
  EXPECT_EQ(run.WaitForExit(), 130);
}

// Over SSH, a terminal that answers nothing: the graph frame in braille, the
// program's strings written as text among its cells.
TEST(TerminalDisplayTest, AGraphFrameWithoutAnswersReadsAsText) {
  PtyOptions options;
  options.answers = false;
  PtyRun run("emptycap", options);
  ASSERT_TRUE(run.started());
  ReachTheGraphFrame(run);
  EXPECT_TRUE(run.ReadUntil([](const std::string& out) {
    return Has(WithoutControls(out), "Premere b per uscire") && Has(out, "\xe2\xa3\x80");
  })) << "no strings among the braille cells";
  run.Type("\x03");
  EXPECT_EQ(run.WaitForExit(), 130);
}

// The Linux console: its fonts have code page 437's half blocks alone, and it
// has 16 colours: the picture comes in half blocks and 16-colour pens, the
// strings as text.
TEST(TerminalDisplayTest, TheLinuxConsoleGetsHalfBlocksInSixteenColours) {
  PtyOptions options;
  options.answers = false;
  options.term = "linux";
  options.colorterm = "";
  PtyRun run("emptycap", options);
  ASSERT_TRUE(run.started());
  ReachTheGraphFrame(run);
  ASSERT_TRUE(run.ReadUntil([](const std::string& out) {
    return Has(WithoutControls(out), "Premere b per uscire") && Has(out, "\u2584");
  }));
  const std::string& out = run.output();
  for (const char* lead : {"\xe2\xa0", "\xe2\xa1", "\xe2\xa2", "\xe2\xa3"}) {
    EXPECT_FALSE(Has(out, lead)) << "braille sent to the Linux console";
  }
  for (char32_t quadrant = U'\u2596'; quadrant <= U'\u259F'; ++quadrant) {
    std::string glyph;
    AppendUtf8(glyph, quadrant);
    EXPECT_FALSE(Has(out, glyph)) << "a quadrant sent to the Linux console";
  }
  for (const char* pen : {"38;2;", "48;2;", "38;5;", "48;5;"}) {
    EXPECT_FALSE(Has(out, pen)) << "more than 16 colours asked for: " << pen;
  }
  run.Type("\x03");
  EXPECT_EQ(run.WaitForExit(), 130);
}

// The text screen needs nothing from the terminal: the questions wait for the
// graphics, so a terminal that answers nothing shows the first screen at once.
TEST(TerminalDisplayTest, AsksTheTerminalOnlyWhenTheGraphicsStart) {
  const std::string kQuestions[] = {"\x1b[c", "\x1b[6n", "\x1b[16t"};
  PtyOptions options;
  options.answers = false;
  PtyRun run("emptycap", options);
  ASSERT_TRUE(run.started());
  ASSERT_TRUE(run.ReadUntil([](const std::string& out) { return Has(out, "E ="); }));
  for (const std::string& question : kQuestions) {
    EXPECT_FALSE(Has(run.output(), question)) << "asked before the first screen";
  }
  ReachTheGraphFrame(run);
  EXPECT_TRUE(run.ReadUntil([](const std::string& out) { return HasPictureCharacters(out); }));
  for (const std::string& question : kQuestions) {
    EXPECT_TRUE(Has(run.output(), question)) << "not asked for the graphics";
  }
  run.Type("\x03");
  EXPECT_EQ(run.WaitForExit(), 130);
}

// Marks the child writes between the display's steps.
constexpr char kShown[] = "<shown>", kWaited[] = "<waited>", kShownAgain[] = "<again>";

void Mark(const char* mark) {
  std::fputs(mark, stdout);
  std::fflush(stdout);
}

// A frame shown, then half erased as a program does before drawing the next, and
// a key looked for (kbhit) before it is shown again.
int ShowEraseLookForAKeyShow() {
  std::unique_ptr<Display> display = FindDisplay(DisplayTable(), "terminal")->open();
  if (display == nullptr) return 3;
  Machine machine(false);
  machine.mode = ScreenMode::kGraphics;
  for (int x = 0; x < kScreenWidth; ++x) machine.frame.Set(x, 240, 14);
  display->Show(machine);
  Mark(kShown);
  for (int x = 0; x < kScreenWidth / 2; ++x) machine.frame.Set(x, 240, 0);
  display->Wait(machine, machine.clock.NowMs());
  Mark(kWaited);
  display->Show(machine);
  Mark(kShownAgain);
  display->Close(machine, 0);
  return 0;
}

// A frame is painted once, when it is shown: a wait for keys in the middle of
// the drawing sends nothing, with or without sixel.
TEST(TerminalDisplayTest, AWaitInTheMiddleOfAFramePaintsNothing) {
  const PtyOptions kTerminals[] = {
      {100, 40, 1000, 800, true, "\x1b[?62;22c", ""},
      {100, 40, 1000, 800, true, "\x1b[?62;4;22c", ""},
  };
  for (const PtyOptions& options : kTerminals) {
    PtyRun run(ShowEraseLookForAKeyShow, options);
    ASSERT_TRUE(run.started());
    EXPECT_EQ(run.WaitForExit(), 0);
    const std::string& out = run.output();
    size_t shown = out.find(kShown), waited = out.find(kWaited), again = out.find(kShownAgain);
    ASSERT_NE(again, std::string::npos) << out;
    ASSERT_LT(shown, waited);
    EXPECT_EQ(out.substr(shown + sizeof kShown - 1, waited - shown - sizeof kShown + 1), "")
        << options.attributes.substr(1);
    EXPECT_GT(again - waited, sizeof kWaited) << "the erase never shown";
  }
}

// Keys typed while the terminal was being asked reach the program.
TEST(TerminalDisplayTest, KeysTypedBeforeTheAnswersAreKept) {
  PtyOptions options;
  options.answers = false;
  PtyRun run("emptycap", options);
  ASSERT_TRUE(run.started());
  run.Type("12");
  EXPECT_TRUE(run.ReadUntil([](const std::string& out) {
    size_t prompt = out.find("E =");
    return prompt != std::string::npos && Has(WithoutControls(out.substr(prompt)), "E =12");
  }));
  run.Type("\x03");
  EXPECT_EQ(run.WaitForExit(), 130);
}

// A terminal's answer that comes in two reads while sinusoid's animation polls for
// a key is no key: the animation goes on, where any key would end it with 0.
TEST(TerminalDisplayTest, AnAnswerDuringTheAnimationIsNoKey) {
  const std::string kAnswers[][2] = {
      {"\x1b_Gi=1;", "OK\x1b\\"},
      {"\x1b]11;rgb:0", "000/0000/0000\x07"},
      {"\x1bP1$r", "0m\x1b\\"},
  };
  for (const auto& answer : kAnswers) {
    PtyRun run("sinusoid", PtyOptions());
    ASSERT_TRUE(run.started());
    ASSERT_TRUE(run.ReadUntil([](const std::string& out) { return Has(out, "per continuare"); }));
    run.Type("x");
    ASSERT_TRUE(run.ReadUntil([](const std::string& out) { return Has(out, "(in gradi):"); }));
    run.Type("30\r");
    ASSERT_TRUE(run.ReadUntil([](const std::string& out) {
      return Has(out.substr(out.find("(in gradi):")), "per continuare");
    }));
    run.Type("x");
    ASSERT_TRUE(run.ReadUntil([](const std::string& out) { return HasPictureCharacters(out); }));
    run.Type("x");
    size_t started = run.output().size();
    ASSERT_TRUE(run.ReadUntil([&](const std::string& out) { return out.size() > started + 4096; }));
    run.Type(answer[0]);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    run.Type(answer[1]);
    run.ReadUntil([](const std::string&) { return false; }, 300);
    run.Type("\x03");
    EXPECT_EQ(run.WaitForExit(), 130) << answer[0].substr(1) << answer[1];
  }
}

// A reply over a slow link: its head, then 0.4 s later (past the wait for it,
// while the picture is drawn without it) the rest. None of it is keys, whenever
// the rest comes.
TEST(TerminalDisplayTest, AReplyCutByTheWaitIsNoKey) {
  PtyOptions options;
  options.answers = false;
  PtyRun run("emptycap", options);
  ASSERT_TRUE(run.started());
  ReachTheGraphFrame(run);
  ASSERT_TRUE(run.ReadUntil([](const std::string& out) { return Has(out, "\x1b[6n"); }));
  run.Type("\x1b_Gi=31;OK\x1b\\\x1b[6;");
  run.ReadUntil([](const std::string&) { return false; }, 400);  // the slow link
  // F1 passes the graph frame's two key waits and "b" ends the run, unless the
  // reply's bytes have been taken as keys before them.
  run.Type("20;10t\x1b[1;1R\x1bOPb");
  EXPECT_EQ(run.WaitForExit(), 0) << "the rest of the reply was taken for keys";
}

// Ctrl-C, SIGTERM or SIGHUP in a recorded run end it with its status and a whole
// recording, up to the graph frame the student was looking at.
struct RecordedEnding {
  const char* name;
  int signal_number;  // 0: Ctrl-C typed
  int status;
};

void PrintTo(const RecordedEnding& c, std::ostream* out) { *out << c.name; }

class TerminalRecording : public testing::TestWithParam<RecordedEnding> {};

TEST_P(TerminalRecording, EndsWithAWholeRecording) {
  const RecordedEnding& c = GetParam();
  const std::string path = testing::TempDir() + "aula_terminal_" + c.name + ".gif";
  std::remove(path.c_str());
  setenv("AULA_RECORD", path.c_str(), 1);
  PtyRun run("emptycap", PtyOptions{});
  unsetenv("AULA_RECORD");
  ASSERT_TRUE(run.started());
  ReachTheGraphFrame(run);
  EXPECT_TRUE(run.ReadUntil([](const std::string& out) { return HasPictureCharacters(out); }));
  if (c.signal_number == 0) {
    run.Type("\x03");
  } else {
    kill(run.pid(), c.signal_number);
  }
  EXPECT_EQ(run.WaitForExit(), c.status);
  const aula_test::GifFile gif = aula_test::ReadGif(path);
  EXPECT_EQ(gif.error, "");
  ASSERT_GE(gif.frames.size(), 2u);
  // The last frame is the graph frame, as a scripted run of the same numbers shows it.
  const aula_test::ProgramRun scripted =
      aula_test::RunProgram("emptycap", {.input = "10\n1000\n0.000001\n5\n4\n", .keys = "x x"});
  ASSERT_GE(scripted.snapshots.size(), 2u);
  EXPECT_TRUE(gif.frames.back().screen == scripted.snapshots[1].pixels);
  std::remove(path.c_str());
}

INSTANTIATE_TEST_SUITE_P(Ways, TerminalRecording,
                         testing::Values(RecordedEnding{"CtrlC", 0, 130},
                                         RecordedEnding{"Sigterm", SIGTERM, 128 + SIGTERM},
                                         RecordedEnding{"Sighup", SIGHUP, 128 + SIGHUP}),
                         [](const testing::TestParamInfo<RecordedEnding>& info) {
                           return std::string(info.param.name);
                         });

// A terminal that goes away ends the run as a hang-up would, whatever it waited
// for, with one line on standard error that says so.
TEST(TerminalDisplayTest, AHangUpEndsTheRunWith129) {
  struct Wait {
    const char* program;
    const char* shown;
  };
  const Wait kWaits[] = {
      {"emptycap", "E ="},             // a line typed on the PC's screen
      {"sinusoid", "per continuare"},  // a key
  };
  for (const Wait& wait : kWaits) {
    TestFolder folder;
    const std::string err = folder.Path("stderr"), program = aula_test::ProgramPath(wait.program);
    PtyRun run(
        [&] {
          std::freopen(err.c_str(), "wb", stderr);
          execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
          return 127;
        },
        PtyOptions());
    ASSERT_TRUE(run.started());
    ASSERT_TRUE(run.ReadUntil([&](const std::string& out) { return Has(out, wait.shown); }));
    run.HangUp();
    EXPECT_EQ(run.WaitForExit(), 129) << wait.program;
    std::ifstream said(err);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(said), {}),
              "aula: the terminal went away (hang-up)\n")
        << wait.program;
  }
}

// A new size the test's terminal takes once the picture is shown.
struct Resize {
  int columns, rows, pixel_width, pixel_height;
};

struct HostileSize {
  const char* what;
  PtyOptions options;
  std::vector<Resize> storm;
};

void PrintTo(const HostileSize& terminal, std::ostream* out) { *out << terminal.what; }

// More than a run needs, far less than a picture made as large as the claims.
// What a picture beyond reason would cost is hundreds of megabytes at the least.
constexpr long kFewMegabytesKb = 6 * 1024;

constexpr rlim_t kAddressSpace = rlim_t{1} << 30;

struct LimitedRun {
  std::optional<int> status;
  long peak_kb = 0;
};

// emptycap in this terminal up to the graph frame, through the storm of sizes, then
// on to its end by its keys, in an address space of kAddressSpace (but under
// AddressSanitizer, whose shadow memory needs more): its status and peak memory.
void RunUnderALimit(const HostileSize& terminal, LimitedRun* result) {
  TestFolder folder;
  const std::string report = folder.Path("peak"), program = aula_test::ProgramPath("emptycap");
  PtyRun run(
      [&] {
        rlimit limit = {kAddressSpace, kAddressSpace};
        if (!aula_test::kAddressSanitizer) setrlimit(RLIMIT_AS, &limit);
        execl("/usr/bin/time", "time", "-f", "%M", "-o", report.c_str(), program.c_str(),
              static_cast<char*>(nullptr));
        return 127;
      },
      terminal.options);
  ASSERT_TRUE(run.started());
  ReachTheGraphFrame(run);
  ASSERT_TRUE(run.ReadUntil(
      [](const std::string& out) { return HasPictureCharacters(out) || Has(out, "\x1b_Ga=T"); }));
  for (const Resize& size : terminal.storm) {
    const size_t before = run.output().size();
    run.Resize(size.columns, size.rows, size.pixel_width, size.pixel_height);
    EXPECT_TRUE(run.ReadUntil([&](const std::string& out) { return out.size() > before; }))
        << "not drawn again at " << size.columns << " x " << size.rows;
  }
  const size_t before = run.output().size();
  run.Type("\x1bOP");
  EXPECT_TRUE(run.ReadUntil([&](const std::string& out) { return out.size() > before; }));
  run.Type("b");
  result->status = run.WaitForExit();
  std::ifstream(report) >> result->peak_kb;
}

class HostileSizeTest : public ::testing::TestWithParam<HostileSize> {};

// Sizes beyond reason, told or claimed, make no picture larger than a real screen
// could show: the run goes on to its end by its keys, in about the memory of a
// run in an ordinary terminal.
TEST_P(HostileSizeTest, TheRunGoesOnInItsUsualMemory) {
  if (!aula_test::CanMeasurePeakMemory()) GTEST_SKIP() << "GNU time (package time) is missing";
  const HostileSize kOrdinary = {
      "ordinary", {100, 40, 1000, 800, true, "\x1b[?62;22c", "", kKittyAnswer}, {}};
  LimitedRun ordinary, hostile;
  RunUnderALimit(kOrdinary, &ordinary);
  RunUnderALimit(GetParam(), &hostile);
  EXPECT_EQ(ordinary.status, 0);
  EXPECT_EQ(hostile.status, 0);
  if (aula_test::kAddressSanitizer) return;  // its quarantine makes peaks grow with the work
  EXPECT_LT(hostile.peak_kb, ordinary.peak_kb + kFewMegabytesKb)
      << "ordinary " << ordinary.peak_kb << " KiB";
}

INSTANTIATE_TEST_SUITE_P(
    Terminals, HostileSizeTest,
    ::testing::Values(
        HostileSize{"cells of 3000 x 3000 pixels in the reply",
                    {80, 25, 0, 0, true, "\x1b[?62;22c", "\x1b[6;3000;3000t", kKittyAnswer},
                    {}},
        HostileSize{"65535 x 65535 pixels from the kernel",
                    {80, 25, 65535, 65535, true, "\x1b[?62;4;22c", "", kKittyAnswer},
                    {}},
        HostileSize{"10000 x 10000 cells",
                    {10000, 10000, 100000, 200000, true, "\x1b[?62;22c", "", kKittyAnswer},
                    {}},
        HostileSize{"a storm of sizes",
                    {100, 40, 1000, 800, true, "\x1b[?62;4;22c", "", kKittyAnswer},
                    {{65535, 65535, 65535, 65535},
                     {0, 0, 0, 0},
                     {80, 25, 65535, 65535},
                     {10000, 10000, 0, 0},
                     {1, 65535, 0, 0},
                     {100, 40, 1000, 800}}}),
    [](const auto& info) { return "terminal" + std::to_string(info.index); });

}  // namespace
}  // namespace aula
