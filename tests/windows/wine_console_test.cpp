// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The terminal display on the Windows console, under wine. Wine's console, run
// in a tmux pane, draws its cells on the pane (in the 16 colours of SGR 30-37,
// 90-97, 40-47 and 100-107) and turns the keys typed into the pane into key
// records, so the pane shows what the console shows: the Windows program's
// screens are compared cell for cell with the native terminal display's drawn in
// what a classic console has (half blocks, 16 colours), and the console's state
// is read before and after a run by console_probe, from the same console.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/cell_look.h"
#include "tests/support/headless_run.h"
#include "tests/support/tmux_run.h"

namespace aula_test {
namespace {

using Lines = std::vector<std::string>;
using Environment = std::vector<std::pair<std::string, std::string>>;

// Generous deadlines for a loaded machine: wine takes seconds to start a program.
constexpr int kStartMs = 90000;
constexpr int kStepMs = 60000;

// What a classic Windows console draws: the native display in half blocks and the
// 16 colours a TERM without 256 in it and no COLORTERM give.
const Environment kLikeAConsole = {
    {"TERM", "screen"}, {"COLORTERM", ""}, {"AULA_TERMINAL_PICTURE", "halfblock"}};

class WineConsoleTest : public testing::Test {
 protected:
  void SetUp() override {
    if (TmuxAvailable()) return;
    const char* ci = std::getenv("CI");
    if (ci != nullptr && std::strcmp(ci, "true") == 0) FAIL() << "tmux is missing; CI must have it";
    GTEST_SKIP() << "tmux is not installed";
  }
  std::string Path(const std::string& what) { return folder_.Path(what); }

 private:
  aula::TestFolder folder_;
};

// A path of this machine as wine's programs name it, on its drive Z:.
std::string WindowsPath(const std::string& path) {
  std::string windows = "Z:" + std::filesystem::absolute(path).string();
  std::replace(windows.begin(), windows.end(), '/', '\\');
  return windows;
}

std::string WindowsProgram(const std::string& program) {
  return WindowsPath(std::string(AULA_WINDOWS_BIN_DIR) + "/" + program + ".exe");
}

const std::string& Probe() {
  static const std::string probe = WindowsPath(AULA_CONSOLE_PROBE);
  return probe;
}

// A pane running wine's command in a console of its own; the console's tty code
// page follows the pane's locale, UTF-8.
TmuxRunOptions WineOptions(const std::vector<std::string>& arguments, const Environment& env = {}) {
  TmuxRunOptions options;
  options.command = {AULA_WINE};
  options.command.insert(options.command.end(), arguments.begin(), arguments.end());
  options.env = {{"LANG", "C.UTF-8"},
                 {"WINEPREFIX", AULA_WINE_PREFIX},
                 {"WINEDEBUG", "-all"},
                 {"WINEDLLOVERRIDES", "mscoree,mshtml="}};
  options.env.insert(options.env.end(), env.begin(), env.end());
  return options;
}

// The native program in a pane drawn as a classic console draws.
TmuxRunOptions NativeOptions(const Environment& env = {}) {
  TmuxRunOptions options;
  options.env = kLikeAConsole;
  options.env.insert(options.env.end(), env.begin(), env.end());
  return options;
}

// A command line of cmd's, its programs sharing cmd's console.
TmuxRunOptions CmdOptions(const std::string& line) { return WineOptions({"cmd", "/c", line}); }

std::string Shown(const Lines& lines) {
  std::string text;
  for (const std::string& line : lines) text += "|" + line + "\n";
  return text;
}

bool HasText(const Lines& lines, const std::string& text) {
  return std::any_of(lines.begin(), lines.end(), [&](const std::string& line) {
    return line.find(text) != std::string::npos;
  });
}

testing::AssertionResult ShowsText(TmuxRun& run, const std::string& text, int timeout_ms) {
  Lines last;
  if (run.WaitForLines(
          [&](const Lines& lines) {
            last = lines;
            return HasText(lines, text);
          },
          timeout_ms)) {
    return testing::AssertionSuccess();
  }
  return testing::AssertionFailure() << "no \"" << text << "\" in the pane:\n" << Shown(last);
}

testing::AssertionResult FileAppears(const std::string& path, int timeout_ms) {
  auto seen = Poll<bool>([&] { return std::filesystem::exists(path); },
                         [](const bool& exists) { return exists; }, timeout_ms);
  if (seen) return testing::AssertionSuccess();
  return testing::AssertionFailure() << path << " was not written";
}

// A pane's colour as the console's colour it stands for: wine writes the console's
// grey foreground (7) and black background (0) as the terminal's own colours (SGR
// 39 and 49), where the native display writes 37 and 40, or its own colours on
// the text screen.
uint32_t ConsoleColor(uint32_t color, bool background) {
  if (color == kPaneDefaultColor) return PanePaletteColor(background ? 0 : 7);
  return color;
}

// How the cell looks, in the console's colours.
std::string Look(const PaneCell& cell) {
  aula::TerminalCell shown = {FirstCharacter(cell.glyph), ConsoleColor(cell.foreground, false),
                              ConsoleColor(cell.background, true)};
  return CellLook(shown);
}

PaneCell CellAt(const PaneCells& pane, int row, int column) {
  if (row >= static_cast<int>(pane.size()) || column >= static_cast<int>(pane[row].size())) {
    return {};
  }
  return pane[row][column];
}

std::string ColorName(uint32_t color) {
  if ((color & 0xFF000000) == kPanePaletteColor) return std::to_string(color & 0xFF);
  if (color == kPaneDefaultColor) return "default";
  return "#" + std::to_string(color);
}

std::string Described(const PaneCell& cell) {
  return "'" + cell.glyph + "' " + ColorName(cell.foreground) + " on " +
         ColorName(cell.background);
}

Lines TextOf(const PaneCells& pane) {
  Lines lines;
  for (const auto& row : pane) {
    std::string line;
    for (const PaneCell& cell : row) line += cell.glyph;
    lines.push_back(line);
  }
  return lines;
}

// The cells of the first columns x rows where the panes differ, the first few
// named; empty when they look the same.
std::string Differences(const PaneCells& windows, const PaneCells& native, int columns, int rows) {
  std::string named;
  int count = 0;
  for (int row = 0; row < rows; ++row) {
    for (int column = 0; column < columns; ++column) {
      const PaneCell seen = CellAt(windows, row, column), want = CellAt(native, row, column);
      if (Look(seen) == Look(want)) continue;
      if (++count <= 5) {
        named += "  row " + std::to_string(row) + " column " + std::to_string(column) +
                 ": the console " + Described(seen) + ", the terminal " + Described(want) + "\n";
      }
    }
  }
  if (count == 0) return "";
  return std::to_string(count) + " cells differ:\n" + named + "the console shows\n" +
         Shown(TextOf(windows)) + "the native terminal shows\n" + Shown(TextOf(native));
}

// Waits for the two panes to look the same in their first columns x rows (the
// step's marker has been seen: what remains to draw is drawn within this).
// Where the native terminal shows its cursor, the console shows its own.
testing::AssertionResult PanesLookAlike(TmuxRun& windows, TmuxRun& native, int columns = 80,
                                        int rows = 25) {
  std::string last;
  auto same = Poll<std::string>(
      [&] {
        last = Differences(windows.Cells(), native.Cells(), columns, rows);
        if (!last.empty() || native.Flag("cursor_flag") != "1") return last;
        const auto [column, row] = windows.Cursor();
        const auto [want_column, want_row] = native.Cursor();
        if (windows.Flag("cursor_flag") != "1" || column != want_column || row != want_row) {
          last = "the console's cursor at " + std::to_string(column) + "," + std::to_string(row) +
                 (windows.Flag("cursor_flag") == "1" ? "" : " (hidden)") +
                 ", the terminal's at " + std::to_string(want_column) + "," +
                 std::to_string(want_row);
        }
        return last;
      },
      [](const std::string& differences) { return differences.empty(); }, kStepMs);
  if (same) return testing::AssertionSuccess();
  return testing::AssertionFailure() << last;
}

// One step of a dialogue typed into both panes: the keys (tmux's names), then
// what shows that the program has taken them: a text on the screen, at a number
// being read, or the snapshot written as the program waits for a key.
struct Step {
  const char* what;
  std::vector<std::string> keys;
  const char* text = nullptr;
  const char* snapshot = nullptr;
};

// A pane each for the Windows program under wine and the native one, with their
// snapshots (written at each key wait) in folders of their own.
struct TwoPanes {
  std::string windows_shots, native_shots;
  TmuxRun windows, native;
  TwoPanes(const std::string& program, const std::string& folder)
      : windows_shots(folder + "/windows"),
        native_shots(folder + "/native"),
        windows(program, WineOptions({WindowsProgram(program)},
                                     {{"AULA_SNAPSHOTS", WindowsPath(windows_shots)}})),
        native(program, NativeOptions({{"AULA_SNAPSHOTS", native_shots}})) {}
};

// Whether the run shows the step's text and has written its snapshot.
testing::AssertionResult Reached(TmuxRun& run, const std::string& shots, const Step& step,
                                 int timeout_ms) {
  if (step.text != nullptr) {
    auto shown = ShowsText(run, step.text, timeout_ms);
    if (!shown) return shown;
  }
  if (step.snapshot != nullptr) {
    auto written = FileAppears(shots + "/" + step.snapshot, timeout_ms);
    if (!written) return written << "; the pane:\n" << Shown(run.Lines());
  }
  return testing::AssertionSuccess();
}

// Types each step into both panes and compares them once both have reached it.
void RunSteps(TwoPanes& panes, const std::vector<Step>& steps) {
  ASSERT_TRUE(panes.windows.started());
  ASSERT_TRUE(panes.native.started());
  bool first = true;
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    if (!step.keys.empty()) {
      panes.windows.Keys(step.keys);
      panes.native.Keys(step.keys);
    }
    const int timeout_ms = first ? kStartMs : kStepMs;
    ASSERT_TRUE(Reached(panes.windows, panes.windows_shots, step, timeout_ms)) << "the console";
    ASSERT_TRUE(Reached(panes.native, panes.native_shots, step, timeout_ms))
        << "the native terminal";
    ASSERT_TRUE(PanesLookAlike(panes.windows, panes.native));
    first = false;
  }
}

// emptycap's whole cycle: the four questions, the key, the graph's colour, and
// the graph at each of its key waits.
const std::vector<Step> kEmptycapCycle = {
    {"the first question", {}, "E =", nullptr},
    {"E's first digit", {"1"}, "E = 1", nullptr},
    {"E's second digit", {"0"}, "E = 10", nullptr},
    {"E typed", {"Enter"}, "R =", nullptr},
    {"R's digit", {"1"}, "R = 1", nullptr},
    {"R typed", {"Enter"}, "C =", nullptr},
    {"C typed", {"1", "Enter"}, "te =", nullptr},
    {"te typed", {"5", "Enter"}, nullptr, "001.txt"},
    {"the key", {"x"}, "scegliere il colore del grafico", nullptr},
    {"the colour", {"3", "Enter"}, nullptr, "002.png"},
    {"the charge", {"x"}, nullptr, "003.png"},
    {"the discharge", {"x"}, nullptr, "004.png"},
};

TEST_F(WineConsoleTest, EmptycapCycleLooksAsInTheNativeTerminal) {
  TwoPanes panes("emptycap", Path(""));
  RunSteps(panes, kEmptycapCycle);
  if (HasFatalFailure()) return;
  panes.windows.Keys({"b"});
  panes.native.Keys({"b"});
  EXPECT_EQ(panes.windows.WaitForExit(kStepMs), 0);
  EXPECT_EQ(panes.native.WaitForExit(kStepMs), 0);
}

// sinusoid up to its still figure, before the animation starts.
const std::vector<Step> kSinusoidFigure = {
    {"the title", {}, nullptr, "001.txt"},
    {"the key", {"x"}, "(in gradi):", nullptr},
    {"the phase typed", {"3", "0", "Enter"}, nullptr, "002.txt"},
    {"the figure", {"x"}, nullptr, "003.png"},
};

TEST_F(WineConsoleTest, SinusoidFigureLooksAsInTheNativeTerminal) {
  TwoPanes panes("sinusoid", Path(""));
  RunSteps(panes, kSinusoidFigure);
  if (HasFatalFailure()) return;
  // One key starts the animation, the next one ends it.
  panes.windows.Keys({"x", "x"});
  panes.native.Keys({"x", "x"});
  EXPECT_EQ(panes.windows.WaitForExit(kStepMs), 0);
  EXPECT_EQ(panes.native.WaitForExit(kStepMs), 0);
}

// The pane of a console_probe run around a program, once it has ended: the state
// line the probe wrote before the program, on the console's first row as it was;
// "status N", written once the program had given the console back; the state
// line again, equal to the first; nothing else, nothing of the program's screen.
// (The program's standard error is the pane's file, as wine's is.)
void ExpectConsoleGivenBack(TmuxRun& run, int status) {
  ASSERT_EQ(run.WaitForExit(kStepMs), 0) << "console_probe failed";
  const std::string status_line = "status " + std::to_string(status);
  Lines last;
  auto seen = run.WaitForLines(
      [&](const Lines& lines) {
        last = lines;
        return lines.size() > 2 && lines[1] == status_line && lines[2].rfind("console ", 0) == 0;
      },
      kStepMs);
  ASSERT_TRUE(seen) << "no state, \"" << status_line << "\" and state:\n" << Shown(last);
  const Lines& lines = *seen;
  EXPECT_EQ(lines[0].rfind("console in ", 0), 0u) << Shown(lines);
  EXPECT_EQ(lines[2], lines[0]) << "the console's state before and after the run";
  for (size_t row = 3; row < lines.size(); ++row) {
    EXPECT_EQ(lines[row], "") << "row " << row << " of the pane after the run:\n" << Shown(lines);
  }
}

// emptycap run by console_probe, with its snapshots at its key waits.
TmuxRunOptions AroundEmptycap(const std::string& shots) {
  return WineOptions({Probe(), "around", WindowsProgram("emptycap")},
                     {{"AULA_SNAPSHOTS", WindowsPath(shots)}});
}

TEST_F(WineConsoleTest, ConsoleGivenBackAfterAWholeCycle) {
  const std::string shots = Path("shots");
  TmuxRun run("emptycap", AroundEmptycap(shots));
  ASSERT_TRUE(run.started());
  for (const Step& step : kEmptycapCycle) {
    SCOPED_TRACE(step.what);
    if (!step.keys.empty()) run.Keys(step.keys);
    ASSERT_TRUE(Reached(run, shots, step, &step == &kEmptycapCycle[0] ? kStartMs : kStepMs));
  }
  run.Keys({"b"});
  ExpectConsoleGivenBack(run, 0);
}

// Ctrl-C under wine is the terminal's SIGINT, which wine turns into the console's
// Ctrl-C event for each of its processes: the program's control handler gives the
// console back and ends it with 130; console_probe stays.
TEST_F(WineConsoleTest, ConsoleGivenBackAfterCtrlC) {
  TmuxRun run("emptycap", AroundEmptycap(Path("shots")));
  ASSERT_TRUE(run.started());
  ASSERT_TRUE(ShowsText(run, "E =", kStartMs));
  run.Keys({"C-c"});
  ExpectConsoleGivenBack(run, 130);
}

// A snapshot that cannot be written ends the run with status 2 at its first key wait.
TEST_F(WineConsoleTest, ConsoleGivenBackAfterAnError) {
  const std::string shots = Path("shots");
  TmuxRun run("emptycap", AroundEmptycap(shots));
  ASSERT_TRUE(run.started());
  ASSERT_TRUE(ShowsText(run, "E =", kStartMs));
  ASSERT_TRUE(std::filesystem::exists(shots));
  std::filesystem::remove_all(shots);
  for (const char* typed : {"10", "1", "1", "5"}) {
    run.Type(typed);
    run.Keys({"Enter"});
  }
  ExpectConsoleGivenBack(run, 2);
}

// A headless run reading its first number from the console: Ctrl-C (the terminal's
// SIGINT, the console's control event under wine) ends it through its process's
// control handler, with 130.
TEST_F(WineConsoleTest, HeadlessRunEndsWith130OnCtrlC) {
  TmuxRun run("emptycap",
              WineOptions({WindowsProgram("emptycap")}, {{"AULA_SCREEN", "headless"}}));
  ASSERT_TRUE(run.started());
  ASSERT_TRUE(ShowsText(run, "E =", kStartMs));
  run.Keys({"C-c"});
  EXPECT_EQ(run.WaitForExit(kStepMs), 130);
}

// The console's buffer made smaller and then larger again while the program shows
// its text screen, by console_probe started beside it in the same console once
// the test makes a file: each time the program draws afresh at the new size, as
// the native display does in a pane of that size.
TEST_F(WineConsoleTest, ResizedConsoleIsDrawnAfresh) {
  const std::string smaller = Path("smaller"), larger = Path("larger");
  TmuxRun windows("emptycap", CmdOptions("start /b " + Probe() + " size 60 20 " +
                                         WindowsPath(smaller) + " & start /b " + Probe() +
                                         " size 80 25 " + WindowsPath(larger) + " & " +
                                         WindowsProgram("emptycap")));
  TmuxRun native("emptycap", NativeOptions());
  ASSERT_TRUE(windows.started());
  ASSERT_TRUE(native.started());
  ASSERT_TRUE(ShowsText(windows, "E =", kStartMs));
  ASSERT_TRUE(ShowsText(native, "E =", kStartMs));
  ASSERT_TRUE(PanesLookAlike(windows, native));

  std::ofstream(smaller).put('\n');
  native.Resize(60, 20);
  for (TmuxRun* run : {&windows, &native}) ASSERT_TRUE(ShowsText(*run, "60 x 20", kStepMs));
  EXPECT_TRUE(PanesLookAlike(windows, native, 60, 20));

  std::ofstream(larger).put('\n');
  native.Resize(80, 25);
  for (TmuxRun* run : {&windows, &native}) {
    ASSERT_TRUE(run->WaitForLines(
        [](const Lines& lines) { return HasText(lines, "E =") && !HasText(lines, "60 x 20"); },
        kStepMs));
  }
  EXPECT_TRUE(PanesLookAlike(windows, native));
  native.Keys({"C-c"});
  EXPECT_EQ(native.WaitForExit(kStepMs), 130);
}

}  // namespace
}  // namespace aula_test
