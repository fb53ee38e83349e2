// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/display/line_editor.h"

#include "platform/display/input_lines.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "platform/pc/console.h"
#include "tests/support/headless_run.h"

namespace aula {
namespace {

// A line typed on a machine of its own, the keys given one by one as a wait would give them.
TEST(EditLine, TypesEchoesAndEndsAsTheKeysSay) {
  struct Case {
    const char* what;
    ScreenMode mode;
    std::vector<unsigned char> codes;
    bool got;
    const char* line;
    const char* row1;  // of the text screen afterwards
    int column, row;   // the text cursor afterwards
  };
  const Case cases[] = {
      {"digits", ScreenMode::kText, {'4', '2', kKeyEnter}, true, "42\n", "42", 1, 2},
      {"mended",
       ScreenMode::kText,
       {'1', kKeyBackspace, kKeyBackspace, '7', kKeyEnter},
       true,
       "7\n",
       "7",
       1,
       2},
      {"end of input", ScreenMode::kText, {4, '9'}, false, "", "", 1, 1},
      {"Ctrl-D inside a line", ScreenMode::kText, {'5', 4, kKeyEnter}, true, "5\n", "5", 1, 2},
      {"two-code keys and controls",
       ScreenMode::kText,
       {0, '3', 0x7F, kKeyEsc, kKeyEnter},
       true,
       "3\n",
       "3",
       1,
       2},
      {"over the picture", ScreenMode::kGraphics, {'8', kKeyEnter}, true, "8\n", "", 1, 1},
  };
  // A line as long as the line buffer holds, then more: the rest is neither kept nor echoed.
  std::vector<unsigned char> long_line(kLongestInputLine + 20, '6');
  long_line.push_back(kKeyEnter);
  const std::string longest = std::string(kLongestInputLine, '6') + "\n";
  for (const Case& c : cases) {
    Machine machine(true);
    machine.mode = c.mode;
    std::deque<unsigned char> codes(c.codes.begin(), c.codes.end());
    auto next_key = [&codes] {
      unsigned char code = codes.front();
      codes.pop_front();
      return code;
    };
    std::string line = "old";
    EXPECT_EQ(EditLine(machine, next_key, &line), c.got) << c.what;
    EXPECT_EQ(line, c.line) << c.what;
    EXPECT_EQ(machine.text.RowUtf8(1), c.row1) << c.what;
    EXPECT_EQ(machine.text.column(), c.column) << c.what;
    EXPECT_EQ(machine.text.row(), c.row) << c.what;
    const bool over_picture = c.mode == ScreenMode::kGraphics;
    EXPECT_EQ(machine.graphics_console.row(), over_picture ? 2 : 1) << c.what;
  }
  Machine machine(true);
  std::deque<unsigned char> codes(long_line.begin(), long_line.end());
  std::string line;
  EXPECT_TRUE(EditLine(
      machine,
      [&codes] {
        unsigned char code = codes.front();
        codes.pop_front();
        return code;
      },
      &line));
  EXPECT_EQ(line, longest);
  // 4096 characters fill 51 rows of 80 and 16 more: those stand above the cursor.
  EXPECT_EQ(machine.text.RowUtf8(kTextRows - 1), std::string(16, '6'));
}

// A display may show a number keypad while a line is typed: the machine says so at
// every key the editor waits for, and no longer once the line has ended either way.
TEST(EditLine, MarksTheMachineAsTypingALineWhileItWaitsForKeys) {
  for (const std::string keys : {std::string("12\r"), std::string("\x04")}) {
    Machine machine(true);
    std::deque<unsigned char> codes(keys.begin(), keys.end());
    std::vector<bool> marked;
    std::string line;
    EditLine(
        machine,
        [&] {
          marked.push_back(machine.typing_line);
          const unsigned char code = codes.front();
          codes.pop_front();
          return code;
        },
        &line);
    EXPECT_EQ(marked, std::vector<bool>(keys.size(), true)) << keys;
    EXPECT_FALSE(machine.typing_line) << keys;
  }
}

// The lines typed are kept for a display, the last of them, counted whole.
TEST(EditLine, KeepsTheLastLinesTypedAndCountsThemAll) {
  Machine machine(true);
  const size_t lines = TypedLines::kKept + 3;
  std::string keys;
  for (size_t i = 0; i < lines; ++i) keys += std::to_string(i) + "\r";
  keys += "\x04";  // the end of input is no line
  std::deque<unsigned char> codes(keys.begin(), keys.end());
  std::string line;
  const auto next_key = [&codes] {
    const unsigned char code = codes.front();
    codes.pop_front();
    return code;
  };
  while (EditLine(machine, next_key, &line)) {
  }
  EXPECT_EQ(machine.lines_typed.count, lines);
  ASSERT_EQ(machine.lines_typed.last.size(), TypedLines::kKept);
  EXPECT_EQ(machine.lines_typed.last.front(), "3");
  EXPECT_EQ(machine.lines_typed.last.back(), std::to_string(lines - 1));
}

class LineEditor : public HeadlessRun {
 protected:
  // Types the keys, then edits one line at the cursor.
  bool Edit(const std::string& keys, std::string* line) {
    for (const ScriptedKey& key : ParseKeyScript(keys).keys) machine().keyboard.Press(key.key);
    return TypeLine(line);
  }
};

TEST_F(LineEditor, EchoesAtTheCursorAndMendsWithBackspace) {
  Start();
  pc::printf("E = ");
  std::string line;
  ASSERT_TRUE(Edit("1 2 Backspace 5 . Backspace , Backspace 0 Enter", &line));
  EXPECT_EQ(line, "150\n");
  EXPECT_EQ(machine().text.RowUtf8(1), "E = 150");
  EXPECT_EQ(machine().text.row(), 2);
  EXPECT_EQ(machine().text.column(), 1);
}

TEST_F(LineEditor, BackspaceStopsAtTheStartOfTheLine) {
  Start();
  pc::printf("R = ");
  std::string line;
  ASSERT_TRUE(Edit("Backspace Backspace 7 Enter", &line));
  EXPECT_EQ(line, "7\n");
  EXPECT_EQ(machine().text.RowUtf8(1), "R = 7");
}

TEST_F(LineEditor, CtrlDOnAnEmptyLineIsTheEndOfInput) {
  Start();
  machine().keyboard.Press(PcKey::Code(4));
  std::string line = "old";
  EXPECT_FALSE(TypeLine(&line));
  EXPECT_EQ(line, "");
}

TEST_F(LineEditor, LeavesASecondCodeForTheNextKeyRead) {
  Start();
  machine().keyboard.Press(PcKey::Scan(kScanF1));
  EXPECT_EQ(pc::getch(), 0);  // the key read that ended an animation, say
  machine().keyboard.Press(PcKey::Code('3'));
  machine().keyboard.Press(PcKey::Scan(kScanLeft));  // ignored in the line
  machine().keyboard.Press(PcKey::Code(kKeyEnter));
  std::string line;
  ASSERT_TRUE(TypeLine(&line));
  EXPECT_EQ(line, "3\n");
  EXPECT_EQ(pc::getch(), kScanF1);
}

}  // namespace
}  // namespace aula
