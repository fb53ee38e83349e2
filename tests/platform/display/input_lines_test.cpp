// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/display/input_lines.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace aula {
namespace {

// Standard input as a pipe the test writes into, bit by bit.
class InputPipe : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(pipe(ends_), 0);
    lines_ = InputLines(ends_[0]);
  }
  void TearDown() override {
    close(ends_[0]);
    if (ends_[1] >= 0) close(ends_[1]);
  }
  void Send(const std::string& bytes) {
    ASSERT_EQ(write(ends_[1], bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  }
  void EndInput() {
    close(ends_[1]);
    ends_[1] = -1;
  }
  // Reads what has come, then takes a line.
  std::string ReadAndTake() {
    if (lines_.Ready(0)) lines_.Read();
    std::string line = "(none)";
    return lines_.TakeLine(&line) ? line : "(none)";
  }

  int ends_[2] = {-1, -1};
  InputLines lines_{-1};
};

TEST_F(InputPipe, HandsOutWholeLinesAsTheyComeAndTheRestAtTheEnd) {
  EXPECT_FALSE(lines_.Ready(0));
  Send("12\n3");
  EXPECT_EQ(ReadAndTake(), "12\n");
  EXPECT_EQ(ReadAndTake(), "(none)") << "half a line is not a line";
  EXPECT_FALSE(lines_.Exhausted());
  Send("4\n\n5 6\n7");
  EXPECT_EQ(ReadAndTake(), "34\n");
  EXPECT_EQ(ReadAndTake(), "\n");
  EXPECT_EQ(ReadAndTake(), "5 6\n");
  EXPECT_EQ(ReadAndTake(), "(none)");
  EndInput();
  EXPECT_TRUE(lines_.Ready(0)) << "the end of input counts as ready";
  EXPECT_EQ(ReadAndTake(), "7");
  EXPECT_TRUE(lines_.Exhausted());
  EXPECT_EQ(ReadAndTake(), "(none)");
}

TEST_F(InputPipe, AnInputEndingWithItsNewlineLeavesNoEmptyLastLine) {
  Send("0\n");
  EndInput();
  EXPECT_EQ(ReadAndTake(), "0\n");
  EXPECT_EQ(ReadAndTake(), "(none)");
  EXPECT_TRUE(lines_.Exhausted());
}

// A window waits for a line with its events going on between reads: the line is
// the one the input brings, the wait may end it, and the end of input ends it.
TEST_F(InputPipe, AwaitLineKeepsTheWaitGoingUntilTheLineHasCome) {
  Send("1");
  int waits = 0;
  std::string line;
  EXPECT_TRUE(lines_.AwaitLine(&line, 0, [&] {
    if (++waits == 3) Send("2\n3\n");
    return true;
  }));
  EXPECT_EQ(line, "12\n");
  EXPECT_EQ(waits, 3);
  EXPECT_TRUE(lines_.AwaitLine(&line, 0, [] { return true; }));
  EXPECT_EQ(line, "3\n") << "a line already read needs no wait";
  EXPECT_FALSE(lines_.AwaitLine(&line, 0, [] { return false; })) << "the wait ended it";
  EndInput();
  EXPECT_FALSE(lines_.AwaitLine(&line, 0, [] {
    ADD_FAILURE() << "nothing to wait for at the end of input";
    return true;
  }));
}

TEST(InputLinesLength, ALineIsCutAtItsLongestAndTheRestOfItDropped) {
  const std::string longest(kLongestInputLine, '1');
  struct Case {
    const char* name;
    std::vector<std::string> chunks;  // as the reads bring them
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"just fits", {longest + "\n2\n"}, {longest + "\n", "2\n"}},
      {"one too many", {longest + "9\n2\n"}, {longest + "\n", "2\n"}},
      {"cut across reads",
       {longest.substr(0, 10), longest.substr(10) + "999", "99\n2\n"},
       {longest + "\n", "2\n"}},
      {"many lines in one read",
       {"1\n" + longest + longest + "\n\n3"},
       {"1\n", longest + "\n", "\n"}},
  };
  for (const Case& c : cases) {
    InputLines lines(-1);
    for (const std::string& chunk : c.chunks) lines.Append(chunk);
    std::vector<std::string> taken;
    std::string line;
    while (lines.TakeLine(&line)) taken.push_back(line);
    EXPECT_EQ(taken, c.lines) << c.name;
  }
}

}  // namespace
}  // namespace aula
