#include "platform/machine/keys.h"

#include <gtest/gtest.h>

#include <vector>

namespace aula {
namespace {

std::vector<int> Codes(const KeyScript& script) {
  std::vector<int> codes;
  for (const ScriptedKey& key : script.keys) codes.push_back(key.code);
  return codes;
}

TEST(KeyScript, TokensGiveTheirCodes) {
  struct Case {
    const char* script;
    std::vector<int> codes;
  };
  const Case cases[] = {
      {"x b B 5", {'x', 'b', 'B', '5'}},
      {"Enter Esc Space Tab Backspace", {13, 27, 32, 9, 8}},
      {"F1 F10 F11 F12", {0, 59, 0, 68, 0, 133, 0, 134}},
      {"Home Up PgUp Left Right End Down PgDn Ins Del",
       {0, 71, 0, 72, 0, 73, 0, 75, 0, 77, 0, 79, 0, 80, 0, 81, 0, 82, 0, 83}},
      {"  @  ~  ", {'@', '~'}},
      {"", {}},
      {"\tq\n", {'q'}},
  };
  for (const Case& c : cases) {
    KeyScript script = ParseKeyScript(c.script);
    EXPECT_EQ(script.error, "") << c.script;
    EXPECT_EQ(Codes(script), c.codes) << c.script;
  }
}

TEST(KeyScript, TimeMarksHoldBackTheKeysAfterThem) {
  KeyScript script = ParseKeyScript("x @33000 y F1 @5 z");
  ASSERT_EQ(script.error, "");
  std::vector<int64_t> due;
  for (const ScriptedKey& key : script.keys) due.push_back(key.due_ms);
  EXPECT_EQ(due, (std::vector<int64_t>{0, 33000, 33000, 33000, 5}));
}

TEST(KeyScript, MalformedTokensAreNamed) {
  for (const char* bad : {"x enter", "F13", "F0", "F01", "@12x", "@-5", "xy", "\x80", "Ctrl"}) {
    KeyScript script = ParseKeyScript(bad);
    EXPECT_NE(script.error, "") << bad;
    EXPECT_EQ(script.error.find('\n'), std::string::npos) << bad;
  }
  EXPECT_NE(ParseKeyScript("x enter").error.find("\"enter\""), std::string::npos);
}

TEST(Keyboard, ScriptedKeysComeFirstAndWaitForTheirTime) {
  Keyboard keyboard;
  keyboard.Script({{'a', 0}, {'b', 100}});
  keyboard.Type('t');
  ASSERT_TRUE(keyboard.Pending(0));
  EXPECT_EQ(keyboard.Take(), 'a');
  EXPECT_FALSE(keyboard.Pending(99));  // a typed key does not jump the script
  EXPECT_EQ(keyboard.NextDue(), 100);
  ASSERT_TRUE(keyboard.Pending(100));
  EXPECT_EQ(keyboard.Take(), 'b');
  EXPECT_FALSE(keyboard.ScriptLeft());
  ASSERT_TRUE(keyboard.Pending(100));
  EXPECT_EQ(keyboard.Take(), 't');
  EXPECT_FALSE(keyboard.Pending(1000));
}

TEST(Keyboard, TwoCodeKeysGiveZeroThenTheScanCode) {
  Keyboard keyboard;
  keyboard.TypeTwoCodes(kScanUp);
  keyboard.Type('x');
  EXPECT_EQ(keyboard.Take(), 0);
  EXPECT_EQ(keyboard.Take(), kScanUp);
  EXPECT_EQ(keyboard.Take(), 'x');
}

TEST(Keyboard, ASecondCodeWaitsForTheNextKeyReadAlone) {
  Keyboard keyboard;
  keyboard.TypeTwoCodes(kScanF1);
  EXPECT_EQ(keyboard.Take(), 0);
  EXPECT_TRUE(keyboard.Pending(0));
  EXPECT_FALSE(keyboard.LinePending(0));  // a line typed now does not see F1's scan code
  keyboard.Type('5');
  keyboard.TypeTwoCodes(kScanUp);  // typed into the line: taken whole
  keyboard.Type(kKeyEnter);
  EXPECT_EQ(keyboard.TakeForLine(), '5');
  EXPECT_EQ(keyboard.TakeForLine(), 0);
  EXPECT_EQ(keyboard.TakeForLine(), kKeyEnter);
  EXPECT_FALSE(keyboard.LinePending(0));
  EXPECT_EQ(keyboard.Take(), kScanF1);
  EXPECT_FALSE(keyboard.Pending(0));
}

}  // namespace
}  // namespace aula
