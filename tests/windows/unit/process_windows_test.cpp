// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// A write to a pipe whose reader has gone is told from other failures, as Linux
// tells EPIPE, though the C library on Windows says EINVAL for it.
#include "platform/run/process.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <io.h>
#include <windows.h>

#include <cerrno>

namespace aula {
namespace {

TEST(WindowsOutput, AClosedPipeIsAReaderGone) {
  int ends[2];
  ASSERT_EQ(_pipe(ends, 4096, _O_BINARY), 0);
  _close(ends[0]);
  EXPECT_EQ(_write(ends[1], "x", 1), -1);
  EXPECT_TRUE(OutputReaderGone(errno));
  _close(ends[1]);
}

TEST(WindowsOutput, AFullDiskIsNotAReaderGone) {
  SetLastError(ERROR_DISK_FULL);
  EXPECT_FALSE(OutputReaderGone(ENOSPC));
}

}  // namespace
}  // namespace aula
