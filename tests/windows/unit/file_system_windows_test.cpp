// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The file calls on Windows: a whole file replaces the one there (Windows' own
// rename would refuse), a numbered file never does, and the position of a file
// written in place stays where it was.
#include "platform/display/file_system.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <io.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/display/whole_file.h"

namespace aula {
namespace {

namespace fs = std::filesystem;

// Runs the file calls on real files in a folder made afresh for each test, then checks the outcome
// by reading the bytes back. TearDown removes the folder with all it holds, so FileCount sees just
// what the current test left there, stray temporary files included. Read and Write work in binary,
// so a line ending changed on the way to the disk would show in a comparison.
class WindowsFiles : public testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = testing::TempDir() + "aula-windows-XXXXXX";
    // _mktemp fills in the X's in the string itself and creates nothing; the folder is made below,
    // where create_directory returns false if the name is already in use.
    ASSERT_NE(_mktemp(pattern.data()), nullptr);
    folder_ = pattern;
    ASSERT_TRUE(fs::create_directory(folder_));
  }
  void TearDown() override { fs::remove_all(folder_); }

  std::string Path(const std::string& name) const { return (folder_ / name).string(); }
  static std::string Read(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
  }
  static void Write(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
  }
  size_t FileCount() const {
    return static_cast<size_t>(std::distance(fs::directory_iterator(folder_), {}));
  }

  fs::path folder_;
};

TEST_F(WindowsFiles, AWholeFileReplacesTheOneThere) {
  std::string error;
  ASSERT_TRUE(WriteWholeFile(Path("001.txt"), "first\n", &error)) << error;
  ASSERT_TRUE(WriteWholeFile(Path("001.txt"), "second\nline\n", &error)) << error;
  EXPECT_EQ(Read(Path("001.txt")), "second\nline\n");  // in binary: no CR added
  EXPECT_EQ(FileCount(), 1u);                           // no temporary file left
}

TEST_F(WindowsFiles, RenameOverReplacesAndSaysWhyItCannot) {
  Write(Path("new"), "new");
  Write(Path("old"), "old");
  ASSERT_TRUE(RenameOver(Path("new").c_str(), Path("old").c_str()));
  EXPECT_EQ(Read(Path("old")), "new");
  EXPECT_FALSE(fs::exists(Path("new")));
  // With no source the call fails and the reason is left in errno, which is checked before another
  // file call can change it.
  EXPECT_FALSE(RenameOver(Path("missing").c_str(), Path("old").c_str()));
  EXPECT_EQ(errno, ENOENT);
  fs::create_directory(Path("folder"));
  // A folder as the target is refused and the source survives: "old" still holds the "new" it got
  // from the first rename.
  EXPECT_FALSE(RenameOver(Path("old").c_str(), Path("folder").c_str()));
  EXPECT_TRUE(fs::is_directory(Path("folder")));
  EXPECT_EQ(Read(Path("old")), "new");
}

TEST_F(WindowsFiles, NumberedFilesNeverReplaceOneThatIsThere) {
  Write(Path("aula-001.png"), "taken");
  Write(Path("aula-003.png"), "taken too");
  std::string error;
  const std::string prefix = Path("aula-");
  EXPECT_EQ(WriteNewNumberedFile(prefix, ".png", "a", &error), Path("aula-002.png")) << error;
  // The search passes over the gap already filled: 001 and 003 were there, "a" took 002, so "b"
  // gets 004.
  EXPECT_EQ(WriteNewNumberedFile(prefix, ".png", "b", &error), Path("aula-004.png")) << error;
  EXPECT_EQ(Read(Path("aula-001.png")), "taken");
  EXPECT_EQ(Read(Path("aula-002.png")), "a");
  EXPECT_EQ(Read(Path("aula-003.png")), "taken too");
  EXPECT_EQ(Read(Path("aula-004.png")), "b");
  EXPECT_EQ(FileCount(), 4u);
}

TEST_F(WindowsFiles, AFolderIsMadeOnceAndNotUnderAMissingOne) {
  EXPECT_TRUE(MakeFolder(Path("shots").c_str()));
  // A folder that is already there counts as success.
  EXPECT_TRUE(MakeFolder(Path("shots").c_str()));
  EXPECT_TRUE(fs::is_directory(Path("shots")));
  EXPECT_FALSE(MakeFolder(Path("missing/shots").c_str()));
  EXPECT_EQ(errno, ENOENT);
}

TEST_F(WindowsFiles, WriteAtLeavesThePositionAtTheEnd) {
  char pattern[512];
  // The call needs a buffer it can write to: the name it settles on replaces the pattern, which is
  // how Read finds the file at the end.
  std::snprintf(pattern, sizeof pattern, "%s", Path("gif-XXXXXX").c_str());
  const int fd = MakeTemporaryFile(pattern);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(_write(fd, "abcdef", 6), 6);
  // Two bytes at offset 1 turn "abcdef" into "aXYdef". The newline then lands at offset 6; had the
  // position been left at 3, after the "XY", it would have overwritten the "d".
  EXPECT_TRUE(WriteAt(fd, "XY", 2, 1));
  ASSERT_EQ(_write(fd, "\n", 1), 1);
  _close(fd);
  EXPECT_EQ(Read(pattern), "aXYdef\n");
}

}  // namespace
}  // namespace aula
