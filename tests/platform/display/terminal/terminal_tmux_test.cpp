// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The terminal display in a real terminal emulator: the built programs run in a
// tmux pane, typed into with send-keys and read back with capture-pane.
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <ostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/display/terminal/terminal_cells.h"
#include "platform/display/terminal/terminal_picture_choice.h"
#include "platform/machine/cp437.h"
#include "platform/machine/machine.h"
#include "tests/support/cell_look.h"
#include "tests/support/program_run.h"
#include "tests/support/tmux_run.h"

namespace aula {
namespace {

using aula_test::PaneCells;
using aula_test::TmuxRun;
using aula_test::TmuxRunOptions;
using Lines = std::vector<std::string>;

const std::vector<std::pair<std::string, std::string>> kDirectColor = {{"COLORTERM", "truecolor"}};

// The dialogue's answers, and the keys of one whole cycle.
const char kEmptycapInput[] = "10\n1000\n0.000001\n5\n4\n";
const char kEmptycapKeys[] = "x x x b";

class TerminalTmuxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (aula_test::TmuxAvailable()) return;
    const char* ci = std::getenv("CI");
    if (ci != nullptr && std::strcmp(ci, "true") == 0) FAIL() << "tmux is missing; CI must have it";
    GTEST_SKIP() << "tmux is not installed";
  }
};

// A row with block characters in it: the picture is shown.
bool HasBlocks(const std::string& line) {
  for (char32_t block = U'\u2801'; block <= U'\u28FF'; ++block) {  // the default, braille
    std::string glyph;
    AppendUtf8(glyph, block);
    if (line.find(glyph) != std::string::npos) return true;
  }
  for (char32_t block = U'\u2580'; block <= U'\u259F'; ++block) {
    std::string glyph;
    AppendUtf8(glyph, block);
    if (line.find(glyph) != std::string::npos) return true;
  }
  return false;
}

bool ShowsBlocks(const Lines& lines) { return std::any_of(lines.begin(), lines.end(), HasBlocks); }

// What a headless run of the same dialogue shows at each key wait.
std::vector<aula_test::Snapshot> HeadlessSnapshots(const std::string& program,
                                                   const std::string& input,
                                                   const std::string& keys) {
  aula_test::RunOptions options;
  options.input = input;
  options.keys = keys;
  return aula_test::RunProgram(program, options).snapshots;
}

Lines Padded(Lines lines, size_t rows) {
  lines.resize(rows);
  return lines;
}

std::string Shown(const Lines& lines) {
  std::string text;
  for (const std::string& line : lines) text += "|" + line + "\n";
  return text;
}

// Waits for the pane to show exactly these rows (the rest of a larger pane blank).
::testing::AssertionResult ShowsRows(TmuxRun& run, const Lines& expected, size_t rows) {
  Lines want = Padded(expected, rows);
  Lines last;
  auto seen = run.WaitForLines([&](const Lines& lines) {
    last = lines;
    return lines == want;
  });
  if (seen) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "the pane shows\n"
                                       << Shown(last) << "instead of\n"
                                       << Shown(want);
}

::testing::AssertionResult CursorAt(TmuxRun& run, int column, int row) {
  auto place = run.Cursor();
  if (place == std::make_pair(column, row)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "cursor at " << place.first << "," << place.second
                                       << " instead of " << column << "," << row;
}

Framebuffer FrameOf(const aula_test::Snapshot& snapshot) {
  Framebuffer frame;
  std::copy(snapshot.pixels.begin(), snapshot.pixels.end(), frame.data());
  return frame;
}

// A character of the texts drawn on the picture: neither a blank nor one of the
// block characters the picture is made of.
bool IsText(char32_t glyph) {
  return glyph != U' ' && !(glyph >= U'\u2580' && glyph <= U'\u259F') &&
         !(glyph >= U'\U0001FB00' && glyph <= U'\U0001FB3B') &&
         !(glyph >= U'\u2800' && glyph <= U'\u28FF');
}

// Whether a row of the pane, or one beside it, holds a text: the blocks there
// are drawn without the text's letters, which the frame of a headless run has.
bool NearAText(const PaneCells& pane, int row) {
  for (int near = row - 1; near <= row + 1; ++near) {
    if (near < 0 || near >= static_cast<int>(pane.size())) continue;
    for (int column = 0; column < static_cast<int>(pane[near].size()); ++column) {
      if (IsText(aula_test::FirstCharacter(pane[near][column].glyph))) return true;
    }
  }
  return false;
}

// The first cell where the pane differs from the block picture it should show,
// the program's strings written over it left aside (they are looked at whole).
std::string PictureMismatch(const PaneCells& pane, const CellGrid& want) {
  for (int row = 0; row < want.rows(); ++row) {
    if (NearAText(pane, row)) continue;
    for (int column = 0; column < want.columns(); ++column) {
      aula_test::PaneCell seen;
      if (row < static_cast<int>(pane.size()) && column < static_cast<int>(pane[row].size())) {
        seen = pane[row][column];
      }
      TerminalCell shown = {aula_test::FirstCharacter(seen.glyph), seen.foreground,
                            seen.background};
      if (aula_test::CellLook(shown) != aula_test::CellLook(want.At(column, row))) {
        return "cell " + std::to_string(column) + "," + std::to_string(row) + ": '" + seen.glyph +
               "' " + std::to_string(seen.foreground) + "/" + std::to_string(seen.background);
      }
    }
  }
  return "";
}

// In the default picture's characters unless the run asks for another shape.
::testing::AssertionResult ShowsPicture(TmuxRun& run, const Framebuffer& frame, int columns,
                                        int rows,
                                        CellShape shape = *BlockShapeOf(kDefaultPicture)) {
  CellGrid want = PictureCells(frame, 0, columns, rows, shape);
  std::string mismatch;
  auto seen = run.WaitForCells([&](const PaneCells& pane) {
    mismatch = PictureMismatch(pane, want);
    return mismatch.empty();
  });
  if (seen) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "the picture differs at " << mismatch;
}

// The strings emptycap draws on its graph frame.
const Lines kGraphFrameTexts = {"Premere un tasto qualsiasi", "per continuare",
                                "Premere b per uscire", "^ V(t),I(t)"};

// Waits for the pane to show each string, whole, on one of its rows.
::testing::AssertionResult ShowsTexts(TmuxRun& run, const Lines& texts) {
  Lines last;
  auto seen = run.WaitForLines([&](const Lines& lines) {
    last = lines;
    return std::all_of(texts.begin(), texts.end(), [&](const std::string& text) {
      return std::any_of(lines.begin(), lines.end(), [&](const std::string& line) {
        return line.find(text) != std::string::npos;
      });
    });
  });
  if (seen) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "the pane shows\n" << Shown(last);
}

// The palette colours a picture shows, background excepted.
std::set<uint32_t> ColorsOf(const CellGrid& grid) {
  std::set<uint32_t> colors;
  for (int row = 0; row < grid.rows(); ++row) {
    for (int column = 0; column < grid.columns(); ++column) {
      const TerminalCell& cell = grid.At(column, row);
      if (cell.glyph != U' ') colors.insert(cell.foreground);
      colors.insert(cell.background);
    }
  }
  colors.erase(kPalette[0]);
  colors.erase(kDefaultColor);
  return colors;
}

// The pane once the program has gone: the normal screen with its cursor, the
// modes and the title as found, nothing of the run left in it.
void ExpectTerminalGivenBack(TmuxRun& run) {
  EXPECT_FALSE(run.ModesBefore().empty());
  EXPECT_EQ(run.ModesAfter(), run.ModesBefore());
  EXPECT_EQ(run.Flag("alternate_on"), "0");
  EXPECT_EQ(run.Flag("cursor_flag"), "1");
  EXPECT_FALSE(run.TitleBefore().empty());
  EXPECT_EQ(run.Flag("pane_title"), run.TitleBefore());
  Lines after = run.Lines();
  EXPECT_TRUE(
      std::all_of(after.begin(), after.end(), [](const std::string& line) { return line.empty(); }))
      << "the pane after the run:\n"
      << Shown(after);
}

// The rows of a text screen a pane of this many rows shows with the cursor on the
// bottom row: the last ones, 24 of the 25 in a pane of 24 rows.
Lines BottomView(const Lines& lines, size_t rows) {
  Lines padded = Padded(lines, kTextRows);
  if (rows >= padded.size()) return padded;
  return Lines(padded.end() - static_cast<std::ptrdiff_t>(rows), padded.end());
}

// The pane's row of the text screen's bottom row.
int BottomRow(int rows) { return std::min(rows, kTextRows) - 1; }

// Types the emptycap dialogue as the student would, with corrections, up to key wait 1.
void TypeEmptycapDialogue(TmuxRun& run) {
  run.Type("10x");
  run.Keys({"BSpace", "Enter"});
  run.Type("1000");
  run.Keys({"Enter"});
  run.Type("0.0000019");
  run.Keys({"BSpace", "Enter"});
  run.Type("5");
  run.Keys({"Enter"});
}

const Lines kEmptycapIntro = {
    "",
    "",
    "                    MODELLO INCREMENTALE DI UN CIRCUITO RC",
    "                     CON CONDENSATORE INIZIALMENTE SCARICO",
    "",
    "",
    "                     AUTORE: PROF. ZORVANDI",
    "",
    "                     I.T.I.S. 'BELTRISCO' - VALTRESSA",
    "",
    "         Inserire il valore (in V) della f.e.m. del generatore",
    "         E =",
};

struct PaneSize {
  int columns;
  int rows;
};

// Test names show the size, not its bytes.
void PrintTo(const PaneSize& size, std::ostream* out) { *out << size.columns << "x" << size.rows; }

class TerminalTmuxSizeTest : public TerminalTmuxTest,
                             public ::testing::WithParamInterface<PaneSize> {
 protected:
  TmuxRunOptions Options() const {
    TmuxRunOptions options;
    options.columns = GetParam().columns;
    options.rows = GetParam().rows;
    options.env = kDirectColor;
    return options;
  }
};

// The intro and the dialogue as the student types it, Backspace corrections
// included, cell for cell as the machine has them.
TEST_P(TerminalTmuxSizeTest, EmptycapDialogueCellForCell) {
  TmuxRun run("emptycap", Options());
  ASSERT_TRUE(run.started());
  ASSERT_TRUE(ShowsRows(run, kEmptycapIntro, GetParam().rows));
  EXPECT_TRUE(CursorAt(run, 13, 11));

  TypeEmptycapDialogue(run);
  auto headless = HeadlessSnapshots("emptycap", kEmptycapInput, kEmptycapKeys);
  ASSERT_FALSE(headless.empty());
  ASSERT_TRUE(ShowsRows(run, BottomView(headless[0].lines, GetParam().rows), GetParam().rows));
  EXPECT_TRUE(CursorAt(run, 0, BottomRow(GetParam().rows)));
  run.Keys({"C-c"});
  EXPECT_EQ(run.WaitForExit(), 130);
}

TEST_P(TerminalTmuxSizeTest, SinusoidIntroAndPromptCellForCell) {
  TmuxRun run("sinusoid", Options());
  ASSERT_TRUE(run.started());
  auto headless = HeadlessSnapshots("sinusoid", "45\n", "x x x x");
  ASSERT_GE(headless.size(), 2u);
  ASSERT_TRUE(ShowsRows(run, BottomView(headless[0].lines, GetParam().rows), GetParam().rows));
  EXPECT_TRUE(CursorAt(run, 0, BottomRow(GetParam().rows)));
  run.Keys({"x"});
  run.Type("45");
  run.Keys({"Enter"});
  ASSERT_TRUE(ShowsRows(run, BottomView(headless[1].lines, GetParam().rows), GetParam().rows));
  run.Keys({"C-c"});
  EXPECT_EQ(run.WaitForExit(), 130);
}

// A cursor key's sequence read during the animation's polling ends it whole:
// status 0, and nothing of the sequence left over for the shell.
TEST_P(TerminalTmuxSizeTest, SinusoidAnimationEndsAtACursorKey) {
  TmuxRun run("sinusoid", Options());
  ASSERT_TRUE(run.started());
  ASSERT_TRUE(run.WaitForCursor(0, BottomRow(GetParam().rows)));
  run.Keys({"x"});
  run.Type("45");
  run.Keys({"Enter", "x"});
  ASSERT_TRUE(run.WaitForLines(ShowsBlocks));
  run.Keys({"x"});  // the animation starts
  run.Keys({"Up"});
  EXPECT_EQ(run.WaitForExit(), 0);
  ExpectTerminalGivenBack(run);
  run.Keys({"Enter"});
  EXPECT_EQ(run.TypedAfter(), "");
}

// The picture in the default characters, each cell carrying the grid's and the curves'
// colours where the framebuffer has them. F1 gives two codes: the first passes
// key wait 2, the second key wait 3 at once, so the discharge follows unasked.
TEST_P(TerminalTmuxSizeTest, EmptycapPictureAndAFunctionKey) {
  auto headless = HeadlessSnapshots("emptycap", kEmptycapInput, kEmptycapKeys);
  ASSERT_GE(headless.size(), 4u);
  ASSERT_TRUE(headless[1].graphics && headless[3].graphics);
  Framebuffer frame = FrameOf(headless[1]);
  Framebuffer both_phases = FrameOf(headless[3]);
  EXPECT_GE(ColorsOf(PictureCells(both_phases, 0, GetParam().columns, GetParam().rows, kQuadrants))
                .size(),
            4u)
      << "the grid, its border, the labels and the curves";

  TmuxRun run("emptycap", Options());
  ASSERT_TRUE(run.started());
  ASSERT_TRUE(ShowsRows(run, kEmptycapIntro, GetParam().rows));
  TypeEmptycapDialogue(run);
  ASSERT_TRUE(ShowsRows(run, BottomView(headless[0].lines, GetParam().rows), GetParam().rows));
  run.Keys({"x"});
  run.Type("4");
  run.Keys({"Enter"});
  ASSERT_TRUE(ShowsPicture(run, frame, GetParam().columns, GetParam().rows));
  EXPECT_TRUE(ShowsTexts(run, kGraphFrameTexts));
  run.Keys({"F1"});
  ASSERT_TRUE(ShowsPicture(run, both_phases, GetParam().columns, GetParam().rows));
  run.Type("becho typed ahead");  // the shell's, since the program ends at "b"
  EXPECT_EQ(run.WaitForExit(), 0);
  ExpectTerminalGivenBack(run);
  run.Keys({"Enter"});
  EXPECT_EQ(run.TypedAfter(), "echo typed ahead");
}

INSTANTIATE_TEST_SUITE_P(Sizes, TerminalTmuxSizeTest,
                         ::testing::Values(PaneSize{80, 24}, PaneSize{80, 25}, PaneSize{132, 43}),
                         [](const auto& info) {
                           return std::to_string(info.param.columns) + "x" +
                                  std::to_string(info.param.rows);
                         });

// At 80 x 24 the run goes on, 24 of the text screen's rows shown at a time:
// the view moves down with the cursor as the dialogue reaches the bottom row,
// the picture is fitted to 24 rows, and the next cycle's first screen is shown
// from the top again.
TEST_F(TerminalTmuxTest, TwentyFourRowsFollowTheCursorThroughACycle) {
  auto headless = HeadlessSnapshots("emptycap", kEmptycapInput, "x x x x");
  ASSERT_GE(headless.size(), 5u);
  ASSERT_TRUE(headless[1].graphics && headless[3].graphics && !headless[4].graphics);
  TmuxRunOptions options;
  options.rows = 24;
  options.env = kDirectColor;
  TmuxRun run("emptycap", options);
  ASSERT_TRUE(run.started());
  ASSERT_TRUE(ShowsRows(run, kEmptycapIntro, 24));
  EXPECT_TRUE(CursorAt(run, 13, 11));
  TypeEmptycapDialogue(run);
  Lines last_rows(headless[0].lines.begin() + 1, headless[0].lines.end());
  ASSERT_TRUE(ShowsRows(run, last_rows, 24)) << "the view did not follow the cursor down";
  EXPECT_TRUE(CursorAt(run, 0, 23));
  run.Keys({"x"});
  run.Type("4");
  run.Keys({"Enter"});
  ASSERT_TRUE(ShowsPicture(run, FrameOf(headless[1]), 80, 24));
  EXPECT_TRUE(ShowsTexts(run, kGraphFrameTexts));
  run.Keys({"x", "x"});
  ASSERT_TRUE(ShowsPicture(run, FrameOf(headless[3]), 80, 24));
  run.Keys({"x"});
  ASSERT_TRUE(ShowsRows(run, kEmptycapIntro, 24)) << "the next cycle is not shown from the top";
  EXPECT_TRUE(CursorAt(run, 13, 11));
  run.Keys({"C-c"});
  EXPECT_EQ(run.WaitForExit(), 130);
  ExpectTerminalGivenBack(run);
}

// Enter alone at a prompt: the cursor goes to the next row, the prompt stays as it was.
TEST_F(TerminalTmuxTest, EnterAloneMovesToTheNextRow) {
  TmuxRun run("emptycap", {});
  ASSERT_TRUE(run.started());
  ASSERT_TRUE(ShowsRows(run, kEmptycapIntro, 25));
  run.Keys({"Enter"});
  EXPECT_TRUE(run.WaitForCursor(0, 12)) << "the cursor did not move to the next row";
  run.Type("7");
  Lines expected = kEmptycapIntro;
  expected.push_back("7");
  EXPECT_TRUE(ShowsRows(run, expected, 25));
  run.Keys({"C-c"});
  EXPECT_EQ(run.WaitForExit(), 130);
}

// Lines from a file while the keys still come from the terminal.
TEST_F(TerminalTmuxTest, LinesFromRedirectedInputKeysFromTheTerminal) {
  TmuxRunOptions options;
  options.input = kEmptycapInput;
  TmuxRun run("emptycap", options);
  ASSERT_TRUE(run.started());
  auto headless = HeadlessSnapshots("emptycap", kEmptycapInput, kEmptycapKeys);
  ASSERT_GE(headless.size(), 2u);
  ASSERT_TRUE(ShowsRows(run, headless[0].lines, 25));
  run.Keys({"x"});
  ASSERT_TRUE(run.WaitForLines([](const Lines& lines) { return lines[0].empty(); }));
  run.Keys({"C-c"});
  EXPECT_EQ(run.WaitForExit(), 130);
  ExpectTerminalGivenBack(run);
}

struct Ending {
  const char* what;
  int stage;         // 0 the first line input, 1 key wait 1, 2 the picture
  const char* keys;  // typed to end the run (tmux's names, blank-separated), or
  int signal;        // sent to end it
  int status;
};

class TerminalTmuxEndingTest : public TerminalTmuxTest,
                               public ::testing::WithParamInterface<Ending> {};

void PrintTo(const Ending& ending, std::ostream* out) { *out << ending.what; }

// However the run ends, the terminal is given back as it was found.
TEST_P(TerminalTmuxEndingTest, GivesTheTerminalBack) {
  const Ending& ending = GetParam();
  TmuxRunOptions options;
  options.env = kDirectColor;
  TmuxRun run("emptycap", options);
  ASSERT_TRUE(run.started());
  ASSERT_TRUE(ShowsRows(run, kEmptycapIntro, 25));
  if (ending.stage >= 1) {
    TypeEmptycapDialogue(run);
    ASSERT_TRUE(run.WaitForCursor(0, 24));
  }
  if (ending.stage >= 2) {
    run.Keys({"x"});
    run.Type("4");
    run.Keys({"Enter"});
    ASSERT_TRUE(run.WaitForLines(ShowsBlocks));
  }
  if (ending.keys != nullptr) {
    std::istringstream names(ending.keys);
    run.Keys({std::istream_iterator<std::string>(names), std::istream_iterator<std::string>()});
  } else {
    auto pid = run.ProgramPid();
    ASSERT_TRUE(pid);
    ASSERT_EQ(kill(*pid, ending.signal), 0);
  }
  EXPECT_EQ(run.WaitForExit(), ending.status);
  ExpectTerminalGivenBack(run);
}

INSTANTIATE_TEST_SUITE_P(
    Endings, TerminalTmuxEndingTest,
    ::testing::Values(Ending{"the program's own end", 2, "F1 b", 0, 0},
                      Ending{"Ctrl-C at a line input", 0, "C-c", 0, 130},
                      Ending{"Ctrl-C at a key wait", 1, "C-c", 0, 130},
                      Ending{"Ctrl-C in graphics", 2, "C-c", 0, 130},
                      Ending{"SIGTERM at a key wait", 1, nullptr, SIGTERM, 128 + SIGTERM},
                      Ending{"SIGTERM in graphics", 2, nullptr, SIGTERM, 128 + SIGTERM},
                      Ending{"SIGHUP", 1, nullptr, SIGHUP, 128 + SIGHUP},
                      Ending{"SIGHUP in graphics", 2, nullptr, SIGHUP, 128 + SIGHUP},
                      Ending{"SIGINT from outside", 0, nullptr, SIGINT, 128 + SIGINT},
                      Ending{"a crash", 2, nullptr, SIGSEGV, 128 + SIGSEGV}),
    [](const auto& info) { return "ending" + std::to_string(info.index); });

// However much is pasted before it, Ctrl-C ends the run as soon as it comes.
TEST_F(TerminalTmuxTest, CtrlCAfterALongPasteEndsTheRunAtOnce) {
  TmuxRun run("sinusoid", {});
  ASSERT_TRUE(run.started());
  ASSERT_TRUE(run.WaitForLines([](const Lines& lines) {
    return std::any_of(lines.begin(), lines.end(), [](const std::string& line) {
      return line.find("RAPPRESENTAZIONE") != std::string::npos;
    });
  }));
  run.Keys({"x"});  // to the phase's prompt, where the paste is typed into the line
  run.Paste(std::string(1 << 20, '7'));
  run.Keys({"C-c"});
  // Line by line and drawn as it came, the paste took minutes to get through; the
  // bound leaves room for a sanitizer's build on a busy machine.
  EXPECT_EQ(run.WaitForExit(15000), 130);
  ExpectTerminalGivenBack(run);
}

// Stopped from outside (SIGTSTP, as Ctrl-Z would), the run gives the terminal
// back; continued, it takes it again and draws the screen afresh.
TEST_F(TerminalTmuxTest, ASuspendedRunGivesTheTerminalBackUntilContinued) {
  TmuxRun run("emptycap", {});
  ASSERT_TRUE(run.started());
  ASSERT_TRUE(ShowsRows(run, kEmptycapIntro, 25));
  auto pid = run.ProgramPid();
  ASSERT_TRUE(pid);
  ASSERT_EQ(kill(*pid, SIGTSTP), 0);
  EXPECT_TRUE(run.WaitForLines([&](const Lines&) { return run.Flag("alternate_on") == "0"; }));
  EXPECT_EQ(run.Flag("cursor_flag"), "1");
  ASSERT_EQ(kill(*pid, SIGCONT), 0);
  EXPECT_TRUE(ShowsRows(run, kEmptycapIntro, 25));
  run.Type("7");
  Lines expected = kEmptycapIntro;
  expected.back() += " 7";
  EXPECT_TRUE(ShowsRows(run, expected, 25));
  run.Keys({"C-c"});
  EXPECT_EQ(run.WaitForExit(), 130);
  ExpectTerminalGivenBack(run);
}

// A terminal smaller than the text screen asks to be enlarged, and the run
// carries on once it is.
TEST_F(TerminalTmuxTest, TooSmallATerminalAsksToBeEnlarged) {
  TmuxRunOptions options;
  options.columns = 60;
  options.rows = 20;
  TmuxRun run("emptycap", options);
  ASSERT_TRUE(run.started());
  Lines request = {"Ingrandire il terminale a 80 x 25 (ora \u00E8 60 x 20)"};
  ASSERT_TRUE(ShowsRows(run, request, 20));
  run.Type("10");  // typed while too small: kept, and shown once there is room
  run.Resize(80, 25);
  Lines expected = kEmptycapIntro;
  expected.back() += " 10";
  ASSERT_TRUE(ShowsRows(run, expected, 25));
  run.Resize(70, 25);
  ASSERT_TRUE(ShowsRows(run, {"Ingrandire il terminale a 80 x 25 (ora \u00E8 70 x 25)"}, 25));
  run.Keys({"C-c"});
  EXPECT_EQ(run.WaitForExit(), 130);
  ExpectTerminalGivenBack(run);
}

// A resize while the picture is shown draws it afresh at the new size, here in
// the half-blocks asked for.
TEST_F(TerminalTmuxTest, AResizeRedrawsThePicture) {
  auto headless = HeadlessSnapshots("emptycap", kEmptycapInput, kEmptycapKeys);
  ASSERT_GE(headless.size(), 2u);
  Framebuffer frame = FrameOf(headless[1]);
  TmuxRunOptions options;
  options.env = {{"COLORTERM", "truecolor"}, {"AULA_TERMINAL_PICTURE", "halfblock"}};
  TmuxRun run("emptycap", options);
  ASSERT_TRUE(run.started());
  ASSERT_TRUE(ShowsRows(run, kEmptycapIntro, 25));
  TypeEmptycapDialogue(run);
  ASSERT_TRUE(ShowsRows(run, headless[0].lines, 25));
  run.Keys({"x"});
  run.Type("4");
  run.Keys({"Enter"});
  ASSERT_TRUE(ShowsPicture(run, frame, 80, 25, kHalfBlocks));
  run.Resize(150, 50);
  ASSERT_TRUE(ShowsPicture(run, frame, 150, 50, kHalfBlocks));
  run.Resize(90, 30);
  ASSERT_TRUE(ShowsPicture(run, frame, 90, 30, kHalfBlocks));
  run.Keys({"C-c"});
  EXPECT_EQ(run.WaitForExit(), 130);
  ExpectTerminalGivenBack(run);
}

}  // namespace
}  // namespace aula
