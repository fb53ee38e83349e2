// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A run whose files, output, clock or memory fail it says so and ends with its
// own status; nothing it wrote is left cut, and it never aborts.
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "tests/support/headless_run.h"
#include "tests/support/peak_memory.h"
#include "tests/support/program_run.h"
#include "tests/support/special_files.h"

namespace aula_test {
namespace {

namespace fs = std::filesystem;

// A whole emptycap cycle: three key waits, the last snapshot at the end.
constexpr const char* kCycleInput = "10\n1\n1\n5\n3\n";
constexpr const char* kCycleKeys = "x x x b";

int Lines(const std::string& text) {
  return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

bool Contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

// A folder of the test's own, removed with whatever is mounted on it.
class ScratchFolder {
 public:
  ScratchFolder() : path_(folder_.Path("scratch")) { fs::create_directory(path_); }
  // What is mounted goes first; the folder then goes with folder_.
  ~ScratchFolder() {
    if (mounted_) umount2(path_.c_str(), MNT_DETACH);
  }
  // A tmpfs of the given size on the folder; false when the test may not mount.
  bool MountSmallDisk(int kib) {
    const std::string size = "size=" + std::to_string(kib) + "k";
    mounted_ = geteuid() == 0 && mount("tmpfs", path_.c_str(), "tmpfs", 0, size.c_str()) == 0;
    return mounted_;
  }
  // Leaves only `left` bytes free, or about that, on a mounted small disk.
  void FillLeaving(size_t left) {
    std::ofstream fill(path_ / "fill", std::ios::binary);
    const std::string block(1024, 'x');
    const fs::space_info space = fs::space(path_);
    for (size_t written = 0; written + left < space.available; written += block.size()) {
      fill.write(block.data(), block.size());
    }
  }
  const fs::path& path() const { return path_; }

 private:
  aula::TestFolder folder_;
  fs::path path_;
  bool mounted_ = false;
};

// Every file a run left in its snapshot folder is whole: a text screen of 25
// lines or a PNG that decodes; no temporary file stays behind.
void ExpectOnlyWholeSnapshots(const fs::path& folder) {
  for (const auto& entry : fs::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    SCOPED_TRACE(name);
    EXPECT_NE(name[0], '.') << "a temporary file is left";
    if (entry.path().extension() == ".png") {
      int width = 0, height = 0;
      EXPECT_NO_THROW(ReadIndexedPng(entry.path().string(), &width, &height));
    } else if (entry.path().extension() == ".txt") {
      std::ifstream text(entry.path());
      EXPECT_EQ(std::count(std::istreambuf_iterator<char>(text), {}, '\n'), 25);
    }
  }
}

TEST(RunFaults, ASnapshotThatCannotBeWrittenEndsTheRunWithOneLineAndStatus2) {
  struct Case {
    const char* name;
    size_t bytes_left;  // on a 64 KiB disk
    const char* named;  // what the one line must name
  };
  // Full from the start: the first check of the folder fails; filling during the
  // run: the snapshot that no longer fits, with the ones before it whole.
  const Case cases[] = {{"full at the start", 0, "cannot write in the folder"},
                        {"full during the run", 20 * 1024, ".png"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchFolder disk;
    if (!disk.MountSmallDisk(64)) GTEST_SKIP() << "mounting a small disk needs root";
    const fs::path folder = disk.path() / "snapshots";
    fs::create_directory(folder);
    disk.FillLeaving(c.bytes_left);
    ProgramRun run = RunProgram(
        "emptycap", {.input = kCycleInput, .keys = kCycleKeys, .snapshot_dir = folder.string()});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(Lines(run.err), 1) << run.err;
    EXPECT_TRUE(Contains(run.err, c.named)) << run.err;
    EXPECT_TRUE(Contains(run.err, "No space left")) << run.err;
    ExpectOnlyWholeSnapshots(folder);
  }
}

// A snapshot takes the place of an old one, never of a device, a named pipe, a
// socket or a symbolic link that has its name: the run ends there, as when it
// cannot be written.
TEST(RunFaults, ASnapshotReplacesOnlyARegularFile) {
  for (const SpecialFile& special : SpecialFiles()) {
    ScratchFolder scratch;
    const fs::path target = scratch.path() / "target";
    std::ofstream(target) << "the target";
    const std::string path = (scratch.path() / "002.png").string();
    ASSERT_TRUE(MakeSpecialFile(special.kind, path, target.string())) << special.what;
    ProgramRun run = RunProgram(
        "emptycap",
        {.input = kCycleInput, .keys = kCycleKeys, .snapshot_dir = scratch.path().string()});
    EXPECT_EQ(run.status, 2) << special.what;
    EXPECT_EQ(Lines(run.err), 1) << run.err;
    EXPECT_TRUE(Contains(run.err, path + ": it is a")) << run.err;
    EXPECT_TRUE(IsStill(special.kind, path, target.string(), "the target")) << special.what;
  }
}

// The check that the folder takes files writes a file of a name of its own
// making: a file of the folder's own, whatever its name, stays as it was.
TEST(RunFaults, TheSnapshotFolderCheckTouchesNoFileOfTheFolders) {
  ScratchFolder scratch;
  std::ofstream(scratch.path() / ".aula-probe") << "the teacher's";
  ProgramRun run = RunProgram(
      "emptycap",
      {.input = kCycleInput, .keys = kCycleKeys, .snapshot_dir = scratch.path().string()});
  EXPECT_EQ(run.status, 0) << run.err;
  std::ifstream kept(scratch.path() / ".aula-probe");
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "the teacher's");
  for (const auto& entry : fs::directory_iterator(scratch.path())) {
    const std::string name = entry.path().filename().string();
    EXPECT_TRUE(name[0] != '.' || name == ".aula-probe") << name << " is left";
  }
}

// A name with a newline in it is quoted: the message stays one line.
TEST(RunFaults, ANameWithANewlineKeepsTheMessageToOneLine) {
  const std::pair<std::string, std::string> kSettings[] = {
      {"AULA_RECORD", "/nonexistent\nfolder/run.gif"},
      {"AULA_SNAPSHOTS", "/proc/no\nfolder"},  // where no folder can be made
  };
  for (const auto& setting : kSettings) {
    ProgramRun run = RunProgram(
        "emptycap",
        {.input = kCycleInput, .keys = kCycleKeys, .env = {setting}, .snapshots = false});
    EXPECT_EQ(run.status, 2) << setting.first;
    EXPECT_EQ(Lines(run.err), 1) << run.err;
    EXPECT_TRUE(Contains(run.err, "\\nfolder")) << run.err;
  }
}

// A cycle of emptycap with its snapshots in a folder of scratch, and gone removed
// while the run waits for the colour, after its first snapshot: its status, and
// what it said on standard error.
int RunWithAFolderRemoved(const ScratchFolder& scratch, const fs::path& gone,
                          std::vector<std::pair<std::string, std::string>> env, std::string* err) {
  const fs::path snapshots = scratch.path() / "snapshots";
  env.emplace_back("AULA_KEYS", kCycleKeys);
  env.emplace_back("AULA_SNAPSHOTS", snapshots.string());
  PipedRun run("emptycap", env, "/dev/null", (scratch.path() / "stderr").string());
  if (!run.Type("10\n1\n1\n5\n")) ADD_FAILURE() << "the dialogue's lines not taken";
  for (int tries = 0; tries < 500 && !fs::exists(snapshots / "001.txt"); ++tries) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_TRUE(fs::exists(snapshots / "001.txt"));
  fs::remove_all(gone);
  if (!run.Type("3\n")) ADD_FAILURE() << "the colour not taken";
  const int status = run.Wait();
  std::ifstream stderr_file(scratch.path() / "stderr");
  *err = std::string{std::istreambuf_iterator<char>(stderr_file), {}};
  return status;
}

TEST(RunFaults, ASnapshotFolderRemovedDuringTheRunEndsItWithOneLineAndStatus2) {
  ScratchFolder scratch;
  const fs::path folder = scratch.path() / "snapshots";
  std::string err;
  EXPECT_EQ(RunWithAFolderRemoved(scratch, folder, {}, &err), 2);
  EXPECT_EQ(Lines(err), 1) << err;
  EXPECT_TRUE(Contains(err, (folder / "002.png").string())) << err;
}

// The table is written at the end of the run: a disk full by then, or its folder
// gone, ends the run with status 2 and one line naming it, and leaves no file.
TEST(RunFaults, ATableThatCannotBeWrittenAtTheEndEndsTheRunWithOneLineAndStatus2) {
  ScratchFolder disk;
  if (!disk.MountSmallDisk(64)) GTEST_SKIP() << "mounting a small disk needs root";
  const fs::path table = disk.path() / "data.csv";
  // The probe at the start still fits; the table of about 40 seconds of frames does not.
  disk.FillLeaving(8 * 1024);
  ProgramRun run = RunProgram("sinus", {.input = "90\n0\n",
                                        .keys = "x x x @40000 b",
                                        .env = {{"AULA_DATA", table.string()}},
                                        .snapshots = false});
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(Lines(run.err), 1) << run.err;
  EXPECT_TRUE(Contains(run.err, "AULA_DATA: cannot write " + table.string())) << run.err;
  EXPECT_TRUE(Contains(run.err, "No space left")) << run.err;
  for (const auto& entry : fs::directory_iterator(disk.path())) {
    EXPECT_EQ(entry.path().filename(), "fill") << "left behind";
  }
}

TEST(RunFaults, ATableWhoseFolderIsRemovedDuringTheRunEndsItWithOneLineAndStatus2) {
  ScratchFolder scratch;
  const fs::path folder = scratch.path() / "tables";
  fs::create_directory(folder);
  std::string err;
  EXPECT_EQ(RunWithAFolderRemoved(scratch, folder, {{"AULA_DATA", (folder / "data.csv").string()}},
                                  &err),
            2);
  EXPECT_EQ(Lines(err), 1) << err;
  EXPECT_TRUE(Contains(err, "AULA_DATA: cannot write " + (folder / "data.csv").string())) << err;
}

TEST(RunFaults, StandardOutputThatCannotBeWrittenIsNeverAFinishedRun) {
  struct Case {
    const char* name;
    RunOptions::Output output;
    int status;
    int error_lines;
  };
  // A reader that went away ends the run quietly, as other command-line tools end.
  const Case cases[] = {{"full device", RunOptions::Output::kFullDevice, 74, 1},
                        {"closed pipe", RunOptions::Output::kClosedPipe, 141, 0}};
  for (const Case& c : cases) {
    ProgramRun run = RunProgram(
        "emptycap",
        {.input = kCycleInput, .keys = kCycleKeys, .snapshots = false, .output = c.output});
    EXPECT_EQ(run.status, c.status) << c.name;
    EXPECT_EQ(Lines(run.err), c.error_lines) << c.name << ": " << run.err;
    if (c.error_lines > 0) {
      EXPECT_TRUE(Contains(run.err, "standard output cannot be written")) << run.err;
    }
  }
}

TEST(RunFaults, ScriptTimesAtTheEndOfTheClocksRangeHoldThere) {
  const char* scripts[] = {"x x @9223372036854775807 x x", "x x @9223372036854775806 x x",
                           "x x @9223372036854775000 x x"};
  for (const char* keys : scripts) {
    ProgramRun run = RunProgram("sinusoid", {.input = "30\n", .keys = keys, .snapshots = false});
    EXPECT_EQ(run.status, 0) << keys << ": " << run.err;
    EXPECT_EQ(run.err, "") << keys;
  }
}

// 64 MB of digits and letters on one line, then the phase sinusoid reads.
std::string HugeLineThenAPhase() {
  std::string input(64 << 20, '7');
  input += "\n30\n";
  return input;
}

TEST(RunFaults, AHugeInputLineKeepsMemoryFlat) {
  if (kAddressSanitizer) GTEST_SKIP() << "AddressSanitizer reserves the address space itself";
  ProgramRun run = RunProgram("sinusoid", {.input = HugeLineThenAPhase(),
                                           .keys = "x x x x",
                                           .snapshots = false,
                                           .memory_limit_mb = 100});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  if (!CanMeasurePeakMemory()) GTEST_SKIP() << "GNU time measures the peaks";
  const MemoryRun huge = MeasurePeakMemory("sinusoid", HugeLineThenAPhase(), "x x x x");
  const MemoryRun small = MeasurePeakMemory("sinusoid", "7777\n30\n", "x x x x");
  EXPECT_EQ(huge.status, 0);
  EXPECT_LT(huge.peak_kb, small.peak_kb + 4 * 1024) << "a 64 MB line is kept in memory";
}

}  // namespace
}  // namespace aula_test
