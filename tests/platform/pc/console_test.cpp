// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/pc/console.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "platform/pc/graphics.h"
#include "tests/support/headless_run.h"

namespace aula {
namespace {

// Runs the console calls on a headless machine, with keys from a script and numbers from a file
// put in place of standard input, and checks what they return, the clock and the text screen. In
// the script "@500" holds the next key back for 500 ms of the machine's clock, which moves when
// getch waits or delay is called. Start comes before the console calls in each test, as they act
// on the run it sets up. The snapshot tests use the same runs to check the files left at keys and
// at the end.
class Console : public HeadlessRun {
 protected:
  // Standard input for the number readings.
  void Input(const std::string& text) {
    std::string path = TestPath("stdin");
    // The unnamed stream is destroyed at the end of this statement, which writes out and closes
    // the file before freopen opens it for reading.
    std::ofstream(path, std::ios::binary) << text;
    ASSERT_NE(std::freopen(path.c_str(), "rb", stdin), nullptr);
  }
};

TEST_F(Console, GetchWaitsForAHeldBackKeyByLettingTheClockRun) {
  Start("a @500 b");
  EXPECT_EQ(pc::getch(), 'a');
  EXPECT_EQ(machine().clock.NowMs(), 0);
  EXPECT_EQ(pc::getch(), 'b');
  EXPECT_EQ(machine().clock.NowMs(), 500);
}

TEST_F(Console, KbhitNeitherTakesTheKeyNorMovesTheClock) {
  Start("@250 k");
  EXPECT_EQ(pc::kbhit(), 0);
  EXPECT_EQ(machine().clock.NowMs(), 0);
  pc::delay(100);
  pc::delay(100);
  EXPECT_EQ(pc::kbhit(), 0);
  pc::delay(50);
  EXPECT_EQ(machine().clock.NowMs(), 250);
  EXPECT_EQ(pc::kbhit(), 1);
  EXPECT_EQ(pc::kbhit(), 1);
  EXPECT_EQ(pc::getch(), 'k');
}

TEST_F(Console, TwoCodeKeysAnswerTwoReads) {
  Start("F1 x");
  // F1 is read as 0 and then 59. Between the two reads kbhit must answer 1, since the second code
  // is still waiting.
  EXPECT_EQ(pc::getch(), 0);
  EXPECT_EQ(pc::kbhit(), 1);
  EXPECT_EQ(pc::getch(), 59);
  EXPECT_EQ(pc::getch(), 'x');
}

TEST_F(Console, AScriptedRunWhoseKeysRanOutEndsWithStatus2) {
  Start("x");
  EXPECT_EQ(pc::getch(), 'x');
  // The exit happens in a child process, so this run goes on and kbhit can be tried on the same
  // spent script.
  EXPECT_EXIT(pc::getch(), testing::ExitedWithCode(2), "every key in AULA_KEYS has been taken");
  EXPECT_EXIT(pc::kbhit(), testing::ExitedWithCode(2), "every key in AULA_KEYS has been taken");
}

TEST_F(Console, PrintfWritesTheTextScreenAtOnce) {
  Start();
  pc::printf("         La costante di tempo \xE7 ha il valore di %le s.\n", 1000 * 0.000001);
  pc::printf("%le|%le|%d%%", 0.0, std::copysign(std::nan(""), -1.0), 7);
  EXPECT_EQ(machine().text.RowUtf8(1),
            "         La costante di tempo \u03C4 ha il valore di 1.000000e-03 s.");
  EXPECT_EQ(machine().text.RowUtf8(2), "0.000000e+00|-NAN|7%");
}

TEST_F(Console, ReadingsEchoTheLinesTheyTake) {
  Start();
  Input("\n1000 0.000001\n12abc\n");
  double R = 0, C = 0;
  short color = 0;
  pc::printf("R = ");
  // Passes over the empty line and takes 1000 from the next. Both lines are echoed whole, so "R ="
  // stays alone on its row and 0.000001 already shows while it is still unread.
  EXPECT_EQ(pc::scanf("%lf", &R), 1);
  pc::printf("C = ");
  EXPECT_EQ(pc::scanf("%lf", &C), 1);  // from the same line: nothing more is echoed
  pc::printf("|");
  EXPECT_EQ(pc::scanf("%d", &color), 1);
  // The reading before stopped at the first letter of "12abc". This one meets "abc", matches
  // nothing and leaves color at 12; the last reading below fails on the same letters.
  EXPECT_EQ(pc::scanf("%d", &color), 0);
  EXPECT_EQ(R, 1000);
  EXPECT_EQ(C, 0.000001);
  EXPECT_EQ(color, 12);
  EXPECT_EQ(machine().text.RowUtf8(1), "R =");  // trailing blanks are not part of a row
  EXPECT_EQ(machine().text.RowUtf8(2), "1000 0.000001");
  EXPECT_EQ(machine().text.RowUtf8(3), "C = |12abc");
  EXPECT_EQ(pc::scanf("%lf", &R), 0);
}

TEST_F(Console, ReadingsAtTheEndOfInputReturnAtOnce) {
  Start();
  Input("7");
  double value = 1.5;
  EXPECT_EQ(pc::scanf("%le", &value), 1);
  EXPECT_EQ(value, 7);
  EXPECT_EQ(pc::scanf("%le", &value), -1);
  EXPECT_EQ(value, 7);
}

TEST_F(Console, ClrscrAndGotoxyMoveTheTextCursor) {
  Start();
  pc::printf("abc");
  pc::clrscr();
  // Row 26 is off the screen, so the move is ignored and x lands at 1, 1, where clrscr put the
  // cursor.
  pc::gotoxy(20, 26);
  pc::printf("x");
  pc::gotoxy(20, 10);
  pc::printf("y");
  EXPECT_EQ(machine().text.At(1, 1), 'x');
  EXPECT_EQ(machine().text.At(20, 10), 'y');
}

class SnapshotFiles : public HeadlessRun {
 protected:
  std::string dir_ = TestPath("snapshots");
  // Files left from an earlier run could stand in for missing snapshots, or make the check that
  // 004.png is absent fail.
  void SetUp() override { std::filesystem::remove_all(dir_); }
};

TEST_F(SnapshotFiles, AreTakenAtEveryKeyAndAtTheEnd) {
  Start("a b", "headless", dir_);
  pc::printf("Ciao \xEA\n   ");
  pc::getch();  // 001.txt
  short driver = 9, mode = 2;
  pc::initgraph(&driver, &mode, " ");
  pc::setcolor(13);
  pc::line(0, 0, 9, 0);
  EXPECT_EQ(pc::kbhit(), 1);                                 // 002.png
  EXPECT_EXIT(pc::exit(0), testing::ExitedWithCode(0), "");  // 003.png, in the child
  EXPECT_EQ(ReadWholeFile(dir_ + "/001.txt"), "Ciao \u03A9\n" + std::string(24, '\n'));
  EXPECT_TRUE(std::filesystem::exists(dir_ + "/002.png"));
  EXPECT_TRUE(std::filesystem::exists(dir_ + "/003.png"));
  EXPECT_FALSE(std::filesystem::exists(dir_ + "/004.png"));
}

TEST_F(SnapshotFiles, AFolderThatCannotBeWrittenIsRefused) {
  Settings settings;
  settings.screen = "headless";
  // /proc takes no new folders, even from root, so the refusal does not depend on who runs the
  // test.
  settings.snapshot_dir = "/proc/aula-cannot-be-here";
  std::string error;
  EXPECT_FALSE(StartRun(settings, &error));
  EXPECT_NE(error.find("/proc/aula-cannot-be-here"), std::string::npos);
}

}  // namespace
}  // namespace aula
