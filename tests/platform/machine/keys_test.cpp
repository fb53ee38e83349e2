// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/machine/keys.h"

#include <gtest/gtest.h>

#include "platform/machine/machine.h"

namespace aula {
namespace {

TEST(Keyboard, ScriptedKeysComeFirstAndWaitForTheirTime) {
  Keyboard keyboard;
  keyboard.Script({{PcKey::Code('a'), 0}, {PcKey::Code('b'), 100}});
  keyboard.Press(PcKey::Code('t'));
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
  keyboard.Press(PcKey::Scan(kScanUp));
  keyboard.Press(PcKey::Code('x'));
  EXPECT_EQ(keyboard.Take(), 0);
  EXPECT_EQ(keyboard.Take(), kScanUp);
  EXPECT_EQ(keyboard.Take(), 'x');
}

TEST(Keyboard, ASecondCodeWaitsForTheNextKeyReadAlone) {
  Keyboard keyboard;
  keyboard.Press(PcKey::Scan(kScanF1));
  EXPECT_EQ(keyboard.Take(), 0);
  EXPECT_TRUE(keyboard.Pending(0));
  EXPECT_FALSE(keyboard.LinePending(0));  // a line typed now does not see F1's scan code
  keyboard.Press(PcKey::Code('5'));
  keyboard.Press(PcKey::Scan(kScanUp));  // typed into the line: taken whole
  keyboard.Press(PcKey::Code(kKeyEnter));
  EXPECT_EQ(keyboard.TakeForLine(), '5');
  EXPECT_EQ(keyboard.TakeForLine(), 0);
  EXPECT_EQ(keyboard.TakeForLine(), kKeyEnter);
  EXPECT_FALSE(keyboard.LinePending(0));
  EXPECT_EQ(keyboard.Take(), kScanF1);
  EXPECT_FALSE(keyboard.Pending(0));
}

TEST(Keyboard, AFullQueueLosesTheKeysTypedIntoItAndNeverHalfAKey) {
  Keyboard keyboard;
  for (size_t i = 1; i < Keyboard::kTypeAheadCodes; ++i) keyboard.Press(PcKey::Code('a'));
  keyboard.Press(PcKey::Scan(kScanUp));  // one code of room: lost whole
  keyboard.Press(PcKey::Code('z'));      // the last place
  keyboard.Press(PcKey::Code('q'));      // lost
  size_t codes = 0;
  unsigned char last = 0;
  while (keyboard.Pending(0)) {
    last = keyboard.Take();
    ++codes;
  }
  EXPECT_EQ(codes, Keyboard::kTypeAheadCodes);
  EXPECT_EQ(last, 'z');
  keyboard.Press(PcKey::Code('n'));  // room again once it is read
  ASSERT_TRUE(keyboard.Pending(0));
  EXPECT_EQ(keyboard.Take(), 'n');
}

}  // namespace
}  // namespace aula
