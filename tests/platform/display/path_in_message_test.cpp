// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/display/path_in_message.h"

#include <gtest/gtest.h>

#include <string>

namespace aula {
namespace {

struct PathCase {
  std::string path;
  std::string shown;
};

// A name stays readable and a message naming it stays one line.
TEST(PathInMessageTest, QuotesOnlyANameWithControlCharacters) {
  const PathCase kCases[] = {
      {"/tmp/run.gif", "/tmp/run.gif"},
      {"lezione 3/città.gif", "lezione 3/città.gif"},
      {"a \"b\" c\\d", "a \"b\" c\\d"},
      {"/tmp/a\nb.gif", "\"/tmp/a\\nb.gif\""},
      {"tab\there", "\"tab\\there\""},
      {"\x1b[2Jx\r", "\"\\x1b[2Jx\\x0d\""},
      {"del\x7f \"q\" \\\n", "\"del\\x7f \\\"q\\\" \\\\\\n\""},
  };
  for (const PathCase& c : kCases) EXPECT_EQ(PathInMessage(c.path), c.shown) << c.path;
}

}  // namespace
}  // namespace aula
