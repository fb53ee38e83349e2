// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/machine/cp437.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace aula {
namespace {

// Checks the conversion from UTF-8 to code page 437, in one go through Utf8ToCp437 and byte by
// byte through Utf8Reader. One table of valid and broken texts serves both ways, so a new row is
// tested in each. Separate tests send the high bytes out to UTF-8 and back, and follow Pending
// through a three-byte character.
struct Case {
  const char* what;
  std::string utf8;
  std::string cp437;
};

// A sequence that is cut short or not allowed gives one '?', and the byte that cut it is read
// afresh: C3 C3 A0 becomes '?' and then 85. C0 can begin nothing, so C0 AF gives two. Literals are
// split before "a" because a hex escape would take it as another digit.
const Case kCases[] = {
    {"ASCII passes", "E = 10 b", "E = 10 b"},
    {"control bytes pass", "\r\n\t\x1b\x7f", "\r\n\t\x1b\x7f"},
    {"the Italian letters", "\xc3\xa0\xc3\xa8\xc3\xa9\xc3\xac\xc3\xb2\xc3\xb9",
     "\x85\x8a\x82\x8d\x95\x97"},
    {"Greek of the formulas", "\xce\xa9\xcf\x84\xcf\x80", "\xea\xe7\xe3"},
    {"degree and plus-minus", "\xc2\xb0\xc2\xb1", "\xf8\xf1"},
    {"box drawing in three bytes", "\xe2\x95\x94\xe2\x96\x80", "\xc9\xdf"},
    {"euro has no byte", "\xe2\x82\xac", "?"},
    {"emoji has no byte", "\xf0\x9f\x98\x80", "?"},
    {"stray continuation byte",
     "\x80"
     "a",
     "?a"},
    {"lead byte cut by a letter",
     "\xc3"
     "a",
     "?a"},
    {"lead byte cut by another lead", "\xc3\xc3\xa0", "?\x85"},
    {"cut at the end", "x\xe2\x82", "x?"},
    {"overlong slash", "\xc0\xaf", "??"},
    {"overlong A in three bytes", "\xe0\x81\x81", "?"},
    {"surrogate", "\xed\xa0\x80", "?"},
    {"beyond U+10FFFF", "\xf4\x90\x80\x80", "?"},
    {"bytes that lead nothing", "\xf5\xff", "??"},
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.what; }

class Utf8ToCp437Test : public ::testing::TestWithParam<Case> {};

TEST_P(Utf8ToCp437Test, ReadsWholeText) {
  EXPECT_EQ(Utf8ToCp437(GetParam().utf8), GetParam().cp437) << GetParam().what;
}

// Read a byte at a time, with a pause anywhere: the same bytes come out.
TEST_P(Utf8ToCp437Test, ReadsByteByByte) {
  const std::string& utf8 = GetParam().utf8;
  // The cut runs from before the first byte to after the last, so it also falls inside every
  // multi-byte character.
  for (size_t cut = 0; cut <= utf8.size(); ++cut) {
    Utf8Reader reader;
    std::string cp437;
    for (size_t i = 0; i < cut; ++i) reader.Feed(static_cast<unsigned char>(utf8[i]), &cp437);
    // What has come out by the pause must still be the start of the final text. For x E2 82 that
    // is just "x"; the '?' comes only with Finish.
    std::string so_far = cp437;
    for (size_t i = cut; i < utf8.size(); ++i) {
      reader.Feed(static_cast<unsigned char>(utf8[i]), &cp437);
    }
    reader.Finish(&cp437);
    EXPECT_EQ(cp437, GetParam().cp437) << GetParam().what << ", cut after byte " << cut;
    EXPECT_EQ(GetParam().cp437.compare(0, so_far.size(), so_far), 0) << "nothing taken back";
  }
}

// Cases are named by index, as the descriptions hold spaces and test names may not.
INSTANTIATE_TEST_SUITE_P(Texts, Utf8ToCp437Test, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

// Every byte the code page draws above ASCII comes back from its own UTF-8.
TEST(Cp437Test, EveryHighByteComesBackFromItsUtf8) {
  // The counter is an int because an unsigned char would wrap from FF to 0 and never end the loop.
  for (int byte = 0x80; byte <= 0xFF; ++byte) {
    const std::string one(1, static_cast<char>(byte));
    EXPECT_EQ(Utf8ToCp437(Cp437ToUtf8(one)), one) << "byte " << byte;
  }
}

TEST(Cp437Test, PendingWhileACharacterWaitsForItsBytes) {
  Utf8Reader reader;
  std::string cp437;
  reader.Feed(0xE2, &cp437);
  EXPECT_TRUE(reader.Pending());
  reader.Feed(0x95, &cp437);
  EXPECT_TRUE(reader.Pending());
  reader.Feed(0x94, &cp437);
  EXPECT_FALSE(reader.Pending());
  EXPECT_EQ(cp437, "\xc9");
  // With no character waiting, Finish must add nothing.
  reader.Finish(&cp437);
  EXPECT_EQ(cp437, "\xc9");
}

}  // namespace
}  // namespace aula
