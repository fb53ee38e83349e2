#include "platform/display/line_editor.h"

#include <gtest/gtest.h>

#include "platform/pc/console.h"
#include "tests/support/headless_run.h"

namespace aula {
namespace {

class LineEditor : public HeadlessRun {
 protected:
  // Types the keys, then edits one line at the cursor.
  bool Edit(const std::string& keys, std::string* line) {
    for (const ScriptedKey& key : ParseKeyScript(keys).keys) {
      if (key.code == 0) continue;
      machine().keyboard.Type(key.code);
    }
    return EditLine(machine(), CurrentDisplay(), line);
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
  machine().keyboard.Type(4);
  std::string line = "old";
  EXPECT_FALSE(EditLine(machine(), CurrentDisplay(), &line));
  EXPECT_EQ(line, "");
}

TEST_F(LineEditor, LeavesASecondCodeForTheNextKeyRead) {
  Start();
  machine().keyboard.TypeTwoCodes(kScanF1);
  EXPECT_EQ(pc::getch(), 0);  // the key read that ended an animation, say
  machine().keyboard.Type('3');
  machine().keyboard.TypeTwoCodes(kScanLeft);  // ignored in the line
  machine().keyboard.Type(kKeyEnter);
  std::string line;
  ASSERT_TRUE(EditLine(machine(), CurrentDisplay(), &line));
  EXPECT_EQ(line, "3\n");
  EXPECT_EQ(pc::getch(), kScanF1);
}

}  // namespace
}  // namespace aula
