// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// Lines from a pipe on Windows, where no poll() tells when one is there: Ready
// waits for the reading thread with its timeout.
#include "platform/display/input_lines.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <io.h>

#include <string>

namespace aula {
namespace {

TEST(WindowsInputLines, WaitForAPipeWithATimeout) {
  int ends[2];
  ASSERT_EQ(_pipe(ends, 4096, _O_BINARY), 0);
  InputLines lines(ends[0]);
  std::string line;
  EXPECT_FALSE(lines.Ready(0));
  EXPECT_FALSE(lines.Ready(20));
  ASSERT_EQ(_write(ends[1], "30\r\n4", 5), 5);
  EXPECT_TRUE(lines.Ready(10000));
  lines.Read();
  ASSERT_TRUE(lines.TakeLine(&line));
  EXPECT_EQ(line, "30\r\n");  // the bytes as they came, as on Linux
  EXPECT_FALSE(lines.TakeLine(&line));
  _close(ends[1]);
  EXPECT_TRUE(lines.Ready(10000));
  while (!lines.Exhausted() && !lines.TakeLine(&line)) lines.Read();
  EXPECT_EQ(line, "4");
  EXPECT_TRUE(lines.Exhausted());
  _close(ends[0]);
}

}  // namespace
}  // namespace aula
