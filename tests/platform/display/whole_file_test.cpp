// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/display/whole_file.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/headless_run.h"
#include "tests/support/special_files.h"

namespace aula {
namespace {

namespace fs = std::filesystem;

class WholeFile : public testing::Test {
 protected:
  void SetUp() override {
    folder_ = test_folder_.Path("files");
    fs::create_directory(folder_);
  }

  std::string Read(const std::string& name) const {
    std::ifstream file(folder_ / name, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), {}};
  }
  int Files() const { return static_cast<int>(std::distance(fs::directory_iterator(folder_), {})); }
  // Runs body in a child whose files may not grow past limit bytes, as on a
  // nearly full disk; the child's exit status is body's result.
  static bool WithFileSizeLimit(rlim_t limit, bool (*body)(const fs::path&), const fs::path& at) {
    const pid_t child = fork();
    if (child == 0) {
      signal(SIGXFSZ, SIG_IGN);  // a write past the limit fails instead
      const rlimit small = {limit, limit};
      setrlimit(RLIMIT_FSIZE, &small);
      std::_Exit(body(at) ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
  }

  TestFolder test_folder_;
  fs::path folder_;
};

TEST_F(WholeFile, ReplacesAFileWholeOrLeavesItAsItWas) {
  std::string error;
  const std::string path = (folder_ / "001.png").string();
  ASSERT_TRUE(WriteWholeFile(path, "first", &error)) << error;
  ASSERT_TRUE(WriteWholeFile(path, "second", &error)) << error;
  EXPECT_EQ(Read("001.png"), "second");
  // Too large for what the disk has left: the old file stays, nothing else appears.
  EXPECT_TRUE(WithFileSizeLimit(
      4096,
      [](const fs::path& at) {
        std::string why;
        return !WriteWholeFile((at / "001.png").string(), std::string(10000, 'x'), &why) &&
               why.find("cannot write " + (at / "001.png").string() + ": File too large") == 0;
      },
      folder_));
  EXPECT_EQ(Read("001.png"), "second");
  EXPECT_EQ(Files(), 1);
  EXPECT_FALSE(WriteWholeFile((folder_ / "gone" / "002.png").string(), "x", &error));
  EXPECT_NE(error.find("gone/002.png"), std::string::npos) << error;
}

// Only a regular file is ever replaced: a folder, a device, a named pipe, a
// socket or a symbolic link (and its target) stay as they are, with a reason.
TEST_F(WholeFile, ReplacesOnlyARegularFile) {
  const std::string target = (folder_ / "target.txt").string();
  std::ofstream(target) << "the target";
  for (const aula_test::SpecialFile& special : aula_test::SpecialFiles()) {
    const std::string path = (folder_ / "001.txt").string();
    ASSERT_TRUE(aula_test::MakeSpecialFile(special.kind, path, target)) << special.what;
    std::string error;
    EXPECT_FALSE(WriteWholeFile(path, "x", &error)) << special.what;
    EXPECT_EQ(error.rfind("cannot write " + path + ": it is a", 0), 0u) << error;
    EXPECT_TRUE(aula_test::IsStill(special.kind, path, target, "the target")) << special.what;
    EXPECT_EQ(Files(), 2) << special.what;
    fs::remove(path);
  }
  fs::create_directory(folder_ / "002.txt");
  std::string error;
  EXPECT_FALSE(WriteWholeFile((folder_ / "002.txt").string(), "x", &error));
  EXPECT_NE(error.find("it is a folder"), std::string::npos) << error;
}

TEST_F(WholeFile, NumberedFilesNeverReplaceOneThatIsThere) {
  std::ofstream(folder_ / "aula-001.png") << "kept";
  std::ofstream(folder_ / "aula-003.png") << "kept";
  const std::string prefix = (folder_ / "aula-").string();
  std::string error;
  EXPECT_EQ(WriteNewNumberedFile(prefix, ".png", "new", &error), prefix + "002.png") << error;
  EXPECT_EQ(WriteNewNumberedFile(prefix, ".png", "newer", &error), prefix + "004.png") << error;
  EXPECT_EQ(Read("aula-001.png"), "kept");
  EXPECT_EQ(Read("aula-002.png"), "new");
  EXPECT_EQ(Read("aula-003.png"), "kept");
  EXPECT_EQ(Read("aula-004.png"), "newer");
  // A picture that cannot be written whole claims no name.
  EXPECT_TRUE(WithFileSizeLimit(
      4096,
      [](const fs::path& at) {
        std::string why;
        return WriteNewNumberedFile((at / "aula-").string(), ".png", std::string(10000, 'x'), &why)
            .empty();
      },
      folder_));
  EXPECT_EQ(Files(), 4);
}

// The recording's way in, from a signal handler too: a file already whole moved
// to the first free number, or left where it is.
TEST_F(WholeFile, AWholeFileMovesToTheFirstFreeNumber) {
  std::ofstream(folder_ / "aula-001.gif") << "kept";
  std::ofstream(folder_ / "recorded") << "frames";
  const std::string file = (folder_ / "recorded").string(), prefix = (folder_ / "aula-").string();
  char name[256];
  ASSERT_TRUE(MoveToNewNumber(file.c_str(), prefix.c_str(), ".gif", name, sizeof name));
  EXPECT_EQ(std::string(name), prefix + "002.gif");
  EXPECT_EQ(Read("aula-002.gif"), "frames");
  EXPECT_FALSE(fs::exists(file));

  std::ofstream(folder_ / "recorded") << "more";
  char small[8];
  EXPECT_FALSE(MoveToNewNumber(file.c_str(), prefix.c_str(), ".gif", small, sizeof small));
  EXPECT_EQ(errno, ENAMETOOLONG);
  const std::string gone = (folder_ / "gone" / "aula-").string();
  EXPECT_FALSE(MoveToNewNumber(file.c_str(), gone.c_str(), ".gif", name, sizeof name));
  EXPECT_EQ(errno, ENOENT);
  EXPECT_EQ(Read("recorded"), "more");
  EXPECT_EQ(Files(), 3);
}

}  // namespace
}  // namespace aula
