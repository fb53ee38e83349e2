// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/run/key_script.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/machine/key_table.h"

namespace aula {
namespace {

// The codes the key reads take from the script, all of it due.
std::vector<int> Codes(const KeyScript& script) {
  Keyboard keyboard;
  keyboard.Script(script.keys);
  std::vector<int> codes;
  while (keyboard.Pending(INT64_MAX)) codes.push_back(keyboard.Take());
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

// Every key of the key table, by its name.
TEST(KeyScript, EveryRowOfTheKeyTableIsAToken) {
  for (const KeyRow& row : kPcKeys) {
    KeyScript script = ParseKeyScript(row.script);
    EXPECT_EQ(script.error, "") << row.script;
    ASSERT_EQ(script.keys.size(), 1u) << row.script;
    EXPECT_EQ(script.keys[0].key, row.key) << row.script;
  }
}

// A run's keys written back as a script (the page's "Condividi") read as those keys.
TEST(KeyScript, EveryKeyWithATokenReadsBackFromIt) {
  std::vector<PcKey> keys;
  for (int code = 0; code < 256; ++code) keys.push_back(PcKey::Code(static_cast<unsigned char>(code)));
  for (const KeyRow& row : kPcKeys) {
    if (row.key.two_codes) keys.push_back(row.key);  // the one-code rows are among the codes
  }
  int written = 0;
  for (const PcKey& key : keys) {
    const std::string token = ScriptToken(key);
    if (token.empty()) continue;
    const KeyScript script = ParseKeyScript(token);
    ASSERT_EQ(script.keys.size(), 1u) << token;
    EXPECT_EQ(script.keys[0].key, key) << token;
    ++written;
  }
  // The 94 printable characters, the space and every named key.
  EXPECT_EQ(written, 94 + static_cast<int>(std::size(kPcKeys)));
  EXPECT_EQ(ScriptToken(PcKey::Code(0x85)), "");  // à has no token
}

TEST(KeyScript, TimeMarksHoldBackTheKeysAfterThem) {
  KeyScript script = ParseKeyScript("x @33000 y F1 @5 z");
  ASSERT_EQ(script.error, "");
  std::vector<int64_t> due;
  for (const ScriptedKey& key : script.keys) {
    due.insert(due.end(), key.key.two_codes ? 2 : 1, key.due_ms);  // one a code
  }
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

}  // namespace
}  // namespace aula
