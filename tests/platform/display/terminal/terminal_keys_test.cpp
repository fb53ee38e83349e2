// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/display/terminal/terminal_keys.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/machine/key_table.h"
#include "platform/machine/keys.h"

namespace aula {
namespace {

using Keys = std::vector<TerminalKey>;

TerminalKey Code(unsigned char code) { return {TerminalKey::Action::kPress, PcKey::Code(code)}; }
TerminalKey Two(unsigned char scan) { return {TerminalKey::Action::kPress, PcKey::Scan(scan)}; }
TerminalKey F(int n) { return Two(ScanOfFunctionKey(n)); }

std::string Show(const Keys& keys) {
  std::string out;
  for (const TerminalKey& key : keys) {
    if (key.action == TerminalKey::Action::kInterrupt) {
      out += "^C ";
      continue;
    }
    if (key.key.two_codes) out += "0,";
    out += std::to_string(key.key.code) + " ";
  }
  return out;
}

// The keys of bytes followed by a pause long enough to end a lone Esc.
Keys Decode(std::string_view bytes) {
  TerminalKeyDecoder decoder;
  Keys keys;
  decoder.Feed(bytes, &keys);
  decoder.Expire(&keys);
  return keys;
}

struct Case {
  const char* what;
  std::string bytes;
  Keys expected;
};

// Every key that the terminals we know send, in each of their forms.
const std::vector<Case> kCases = {
    // F1-F4: xterm's SS3, VT220 / rxvt CSI n ~, the Linux console, xterm with modifiers.
    {"F1 SS3", "\x1bOP", {F(1)}},
    {"F2 SS3", "\x1bOQ", {F(2)}},
    {"F3 SS3", "\x1bOR", {F(3)}},
    {"F4 SS3", "\x1bOS", {F(4)}},
    {"F1 CSI 11~", "\x1b[11~", {F(1)}},
    {"F2 CSI 12~", "\x1b[12~", {F(2)}},
    {"F3 CSI 13~", "\x1b[13~", {F(3)}},
    {"F4 CSI 14~", "\x1b[14~", {F(4)}},
    {"F1 Linux", "\x1b[[A", {F(1)}},
    {"F2 Linux", "\x1b[[B", {F(2)}},
    {"F3 Linux", "\x1b[[C", {F(3)}},
    {"F4 Linux", "\x1b[[D", {F(4)}},
    {"F5 Linux", "\x1b[[E", {F(5)}},
    {"F1 CSI P", "\x1b[P", {F(1)}},
    {"Shift-F1 CSI 1;2P", "\x1b[1;2P", {F(1)}},
    {"Ctrl-F4 CSI 1;5S", "\x1b[1;5S", {F(4)}},
    {"Ctrl-F1 old xterm SS3 5P", "\x1bO5P", {F(1)}},
    // F5-F12.
    {"F5", "\x1b[15~", {F(5)}},
    {"F6", "\x1b[17~", {F(6)}},
    {"F7", "\x1b[18~", {F(7)}},
    {"F8", "\x1b[19~", {F(8)}},
    {"F9", "\x1b[20~", {F(9)}},
    {"F10", "\x1b[21~", {F(10)}},
    {"F11", "\x1b[23~", {F(11)}},
    {"F12", "\x1b[24~", {F(12)}},
    {"Ctrl-F5", "\x1b[15;5~", {F(5)}},
    {"rxvt Ctrl-F12", "\x1b[24^", {F(12)}},
    {"rxvt Shift-Ins", "\x1b[2$", {Two(kScanIns)}},
    // Cursor keys: normal (CSI) and application (SS3) mode, with modifiers.
    {"Up CSI", "\x1b[A", {Two(kScanUp)}},
    {"Down CSI", "\x1b[B", {Two(kScanDown)}},
    {"Right CSI", "\x1b[C", {Two(kScanRight)}},
    {"Left CSI", "\x1b[D", {Two(kScanLeft)}},
    {"Up SS3", "\x1bOA", {Two(kScanUp)}},
    {"Down SS3", "\x1bOB", {Two(kScanDown)}},
    {"Right SS3", "\x1bOC", {Two(kScanRight)}},
    {"Left SS3", "\x1bOD", {Two(kScanLeft)}},
    {"Ctrl-Up", "\x1b[1;5A", {Two(kScanUp)}},
    {"Shift-Left", "\x1b[1;2D", {Two(kScanLeft)}},
    {"Alt-Down", "\x1b[1;3B", {Two(kScanDown)}},
    // Home and End in every form.
    {"Home CSI 1~ (Linux, tmux, screen)", "\x1b[1~", {Two(kScanHome)}},
    {"End CSI 4~ (Linux, tmux, screen)", "\x1b[4~", {Two(kScanEnd)}},
    {"Home CSI H (xterm)", "\x1b[H", {Two(kScanHome)}},
    {"End CSI F (xterm)", "\x1b[F", {Two(kScanEnd)}},
    {"Home SS3 H", "\x1bOH", {Two(kScanHome)}},
    {"End SS3 F", "\x1bOF", {Two(kScanEnd)}},
    {"Home CSI 7~ (rxvt)", "\x1b[7~", {Two(kScanHome)}},
    {"End CSI 8~ (rxvt)", "\x1b[8~", {Two(kScanEnd)}},
    {"Ctrl-Home", "\x1b[1;5H", {Two(kScanHome)}},
    // The editing keys.
    {"Ins", "\x1b[2~", {Two(kScanIns)}},
    {"Del", "\x1b[3~", {Two(kScanDel)}},
    {"PgUp", "\x1b[5~", {Two(kScanPgUp)}},
    {"PgDn", "\x1b[6~", {Two(kScanPgDn)}},
    {"Shift-Del", "\x1b[3;2~", {Two(kScanDel)}},
    // Single codes.
    {"DEL is Backspace", "\x7f", {Code(kKeyBackspace)}},
    {"^H is Backspace", "\x08", {Code(kKeyBackspace)}},
    {"Enter CR", "\r", {Code(kKeyEnter)}},
    {"Enter LF", "\n", {Code(kKeyEnter)}},
    {"Tab", "\t", {Code(kKeyTab)}},
    {"Ctrl-C", "\x03", {{TerminalKey::Action::kInterrupt, {}}}},
    {"Ctrl-D", "\x04", {Code(4)}},
    {"letters digits punctuation",
     "b5,.;",
     {Code('b'), Code('5'), Code(','), Code('.'), Code(';')}},
    {"Ctrl-Space is dropped", std::string("\0x", 2), {Code('x')}},
    {"keypad Enter in application mode", "\x1bOM", {Code(kKeyEnter)}},
    {"keypad 7 in application mode", "\x1bOw", {Code('7')}},
    // Esc: alone (after the timeout), twice, before a letter.
    {"lone Esc", "\x1b", {Code(kKeyEsc)}},
    {"Esc Esc", "\x1b\x1b", {Code(kKeyEsc), Code(kKeyEsc)}},
    {"Esc then a letter",
     "\x1b"
     "b",
     {Code(kKeyEsc), Code('b')}},
    {"Esc then Up", "\x1b\x1b[A", {Code(kKeyEsc), Two(kScanUp)}},
    // UTF-8: the Italian letters as code page 437, the rest as '?'.
    {"à", "\xc3\xa0", {Code(0x85)}},
    {"è", "\xc3\xa8", {Code(0x8A)}},
    {"é", "\xc3\xa9", {Code(0x82)}},
    {"ì", "\xc3\xac", {Code(0x8D)}},
    {"ò", "\xc3\xb2", {Code(0x95)}},
    {"ù", "\xc3\xb9", {Code(0x97)}},
    {"Ω", "\xce\xa9", {Code(0xEA)}},
    {"τ", "\xcf\x84", {Code(0xE7)}},
    {"€ has no code", "\xe2\x82\xac", {Code('?')}},
    {"emoji has no code", "\xf0\x9f\x98\x80", {Code('?')}},
    {"stray continuation byte",
     "\x80"
     "a",
     {Code('?'), Code('a')}},
    {"cut character, then a letter",
     "\xc3"
     "a",
     {Code('?'), Code('a')}},
    {"cut character at the timeout", "\xc3", {Code('?')}},
    {"overlong slash", "\xc0\xaf", {Code('?'), Code('?')}},
    {"overlong A in three bytes", "\xe0\x81\x81", {Code('?')}},
    // Unknown sequences go whole: nothing of them may reach the program as letters.
    {"unknown CSI ~ number", "\x1b[99~x", {Code('x')}},
    {"a number past any int", "\x1b[99999999999~x", {Code('x')}},
    {"a modifier past any int", "\x1b[1;99999999999Ax", {Two(kScanUp), Code('x')}},
    {"terminal's DA1 reply", "\x1b[?62;4;22cx", {Code('x')}},
    {"cursor position report at home", "\x1b[1;1Rx", {Code('x')}},
    {"cursor position report elsewhere", "\x1b[12;40Rx", {Code('x')}},
    {"window size reply", "\x1b[6;16;8tx", {Code('x')}},
    {"SGR mouse report", "\x1b[<0;12;7Mx", {Code('x')}},
    {"focus in", "\x1b[Ix", {Code('x')}},
    {"bracketed paste start", "\x1b[200~x", {Code('x')}},
    {"Shift-Tab", "\x1b[Zx", {Code('x')}},
    {"keypad 5", "\x1b[Ex", {Code('x')}},
    {"unknown SS3", "\x1bOzx", {Code('x')}},
    {"Linux console unknown", "\x1b[[Zx", {Code('x')}},
    {"too many parameters", "\x1b[1;2;3;4;5;6;7;8;9;10Ax", {Code('x')}},
    {"unfinished CSI at the timeout", "\x1b[1;5", {}},
    {"unfinished SS3 at the timeout", "\x1bO", {}},
    {"CSI cut by a control byte", "\x1b[1\r", {Code(kKeyEnter)}},
    // The strings terminals answer with go whole, whatever they hold.
    {"DCS status reply", "\x1bP1$r0m\x1b\\x", {Code('x')}},
    {"DCS capability reply", "\x1bP1+r544e=787465726d\x1b\\x", {Code('x')}},
    {"DCS sixel with lines", "\x1bPq#0;2;0;0;0\r\n#0!10~-\x1b\\x", {Code('x')}},
    {"DCS is not ended by BEL",
     "\x1bPab\x07"
     "cd\x1b\\x",
     {Code('x')}},
    {"OSC colour reply ended by BEL", "\x1b]11;rgb:0000/0000/0000\x07x", {Code('x')}},
    {"OSC colour reply ended by ST", "\x1b]10;rgb:ffff/ffff/ffff\x1b\\x", {Code('x')}},
    {"OSC title with UTF-8", "\x1b]2;citt\xc3\xa0 b\x07x", {Code('x')}},
    {"APC graphics reply", "\x1b_Gi=31;OK\x1b\\x", {Code('x')}},
    {"APC graphics error", "\x1b_Gi=1;ENOENT:file not found\x1b\\x", {Code('x')}},
    {"APC with what looks like keys", "\x1b_G\x1bOPb\r\x1b\x1b\\x", {Code('x')}},
    {"strings back to back, then F1", "\x1b_Ga\x1b\\\x1b]1;b\x07\x1bPc\x1b\\\x1bOP", {F(1)}},
    {"string then a letter with no pause",
     "\x1b]0;t\x07"
     "b",
     {Code('b')}},
    {"CAN cancels a string", "\x1b]2;t\x18x", {Code('x')}},
    {"SUB cancels a string", "\x1bPq\x1ax", {Code('x')}},
    {"Ctrl-C inside a string still interrupts",
     "\x1b_Gi=1\x03",
     {{TerminalKey::Action::kInterrupt, {}}}},
    {"unfinished APC at the timeout", "\x1b_Gi=1;OK", {}},
    {"unfinished OSC at the timeout", "\x1b]11;rgb:00", {}},
    {"unfinished ST at the timeout", "\x1bPq\x1b", {}},
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.what; }

class TerminalKeysTest : public ::testing::TestWithParam<Case> {};

TEST_P(TerminalKeysTest, DecodesWhole) {
  EXPECT_EQ(Show(Decode(GetParam().bytes)), Show(GetParam().expected)) << GetParam().what;
}

// A read may end anywhere in a sequence: every split gives the same keys.
TEST_P(TerminalKeysTest, DecodesSplitAcrossReads) {
  const std::string& bytes = GetParam().bytes;
  for (size_t cut = 1; cut < bytes.size(); ++cut) {
    TerminalKeyDecoder decoder;
    Keys keys;
    decoder.Feed(std::string_view(bytes).substr(0, cut), &keys);
    decoder.Feed(std::string_view(bytes).substr(cut), &keys);
    decoder.Expire(&keys);
    EXPECT_EQ(Show(keys), Show(GetParam().expected))
        << GetParam().what << ", cut after byte " << cut;
  }
}

// Keys typed quickly one after the other arrive in one read; those that end only
// at the timeout get their pause before the next key.
TEST_P(TerminalKeysTest, DecodesBetweenOtherKeys) {
  TerminalKeyDecoder decoder;
  Keys keys;
  decoder.Feed("a" + GetParam().bytes, &keys);
  if (decoder.Pending()) decoder.Expire(&keys);
  decoder.Feed("z", &keys);
  Keys expected = {Code('a')};
  expected.insert(expected.end(), GetParam().expected.begin(), GetParam().expected.end());
  expected.push_back(Code('z'));
  EXPECT_EQ(Show(keys), Show(expected)) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(Sequences, TerminalKeysTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

// Every key of the key table, by each of the sequences it names, in the same ways.
std::vector<Case> TableCases() {
  std::vector<Case> cases;
  for (const KeyRow& row : kPcKeys) {
    for (std::string_view bytes : row.terminal) {
      if (bytes.empty()) continue;
      cases.push_back(
          {row.script.data(), std::string(bytes), {{TerminalKey::Action::kPress, row.key}}});
    }
  }
  return cases;
}

INSTANTIATE_TEST_SUITE_P(KeyTable, TerminalKeysTest, ::testing::ValuesIn(TableCases()),
                         [](const auto& info) { return "row" + std::to_string(info.index); });

TEST(TerminalKeyDecoderTest, HoldsEscUntilTheTimeout) {
  TerminalKeyDecoder decoder;
  Keys keys;
  decoder.Feed('\x1b', &keys);
  EXPECT_TRUE(keys.empty());
  EXPECT_TRUE(decoder.Pending());
  decoder.Expire(&keys);
  EXPECT_EQ(Show(keys), Show({Code(kKeyEsc)}));
  EXPECT_FALSE(decoder.Pending());
}

TEST(TerminalKeyDecoderTest, ExpireWithNothingPendingGivesNothing) {
  TerminalKeyDecoder decoder;
  Keys keys;
  decoder.Feed("ab", &keys);
  EXPECT_FALSE(decoder.Pending());
  decoder.Expire(&keys);
  EXPECT_EQ(Show(keys), Show({Code('a'), Code('b')}));
}

// A long run of garbage must not grow without bound nor swallow what follows.
TEST(TerminalKeyDecoderTest, DropsAnOverlongSequenceAndGoesOn) {
  std::string bytes = "\x1b[" + std::string(10000, '9') + "~" + "\x1bOP";
  EXPECT_EQ(Show(Decode(bytes)), Show({F(1)}));
}

// A terminal's answer may come a few bytes per read, while the program polls for
// keys: nothing is delivered before its end, and what follows it is.
TEST(TerminalKeyDecoderTest, SwallowsAStringFedByteByByte) {
  const std::string reply = "\x1b_Gi=7;OK\x1b\\";
  TerminalKeyDecoder decoder;
  Keys keys;
  for (char byte : reply) {
    decoder.Feed(static_cast<unsigned char>(byte), &keys);
    EXPECT_TRUE(keys.empty()) << Show(keys);
  }
  EXPECT_FALSE(decoder.Pending());
  decoder.Feed("b", &keys);
  EXPECT_EQ(Show(keys), Show({Code('b')}));
}

// However long an unterminated string grows, it is dropped at the timeout and
// the keys after it count.
TEST(TerminalKeyDecoderTest, SwallowsAStringOfAnyLength) {
  struct Long {
    const char* what;
    std::string bytes;
  };
  const std::string payload(1 << 20, 'A');
  const Long kLong[] = {
      {"terminated APC", "\x1b_G" + payload + "\x1b\\"},
      {"terminated OSC", "\x1b]52;c;" + payload + "\x07"},
      {"terminated DCS", "\x1bPq" + payload + "\x1b\\"},
  };
  for (const Long& c : kLong) {
    EXPECT_EQ(Show(Decode(c.bytes + "\x1bOP")), Show({F(1)})) << c.what;
  }
  TerminalKeyDecoder decoder;
  Keys keys;
  decoder.Feed("\x1b_G" + payload, &keys);
  EXPECT_TRUE(keys.empty());
  EXPECT_TRUE(decoder.Pending());
  decoder.Expire(&keys);
  decoder.Feed("x", &keys);
  EXPECT_EQ(Show(keys), Show({Code('x')}));
}

// The head of a reply cut by the end of its wait is never given up as keys: it
// waits for its end, however late, and goes whole; what follows it counts.
TEST(TerminalKeyDecoderTest, DropsACutReplyWholeWhenItsEndComes) {
  struct Cut {
    const char* head;
    const char* rest;
  };
  const Cut kCuts[] = {
      {"\x1b[6;", "20;10t\x1b[1;1R"},
      {"\x1b", "[6;20;10t"},
      {"\x1b_Gi=31;O", "K\x1b\\"},
      {"\x1b_Gi=31;OK\x1b", "\\"},
      {"\x1b]11;rgb:00", "00/0000/0000\x07"},
  };
  for (const Cut& cut : kCuts) {
    TerminalKeyDecoder decoder;
    Keys keys;
    decoder.FeedCutReply(cut.head, &keys);
    EXPECT_FALSE(decoder.Pending()) << cut.head + 1;
    decoder.Expire(&keys);
    decoder.Feed(cut.rest, &keys);
    if (decoder.Pending()) decoder.Expire(&keys);
    decoder.Feed("x", &keys);
    EXPECT_EQ(Show(keys), Show({Code('x')})) << cut.head + 1 << cut.rest;
  }
  // An Esc with no reply behind it is the key, before the key after it.
  TerminalKeyDecoder decoder;
  Keys keys;
  decoder.FeedCutReply("\x1b", &keys);
  decoder.Expire(&keys);
  decoder.Feed("x", &keys);
  EXPECT_EQ(Show(keys), Show({Code(kKeyEsc), Code('x')}));
}

}  // namespace
}  // namespace aula
