// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The Windows programs under wine beside this build's own: the same headless run
// gives the same standard output and error, the same status, and snapshots,
// recordings and tables of values (AULA_DATA) equal to the byte.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/program_run.h"

namespace aula_test {
namespace {

namespace fs = std::filesystem;

struct WineCase {
  const char* name;
  const char* program;
  RunOptions options;
  // False where Linux's SIGPIPE ends the run at the write, before the snapshot and
  // the recording of its end; Windows has no signal and ends it as Linux does with
  // SIGPIPE ignored, with both whole.
  bool same_files = true;
};

void PrintTo(const WineCase& c, std::ostream* out) { *out << c.name; }

const WineCase kCases[] = {
    {"EmptycapCycle", "emptycap", {.input = "10\n1\n1\n5\n3\n", .keys = "x x x b"}},
    {"ChargedcapCycle", "chargedcap", {.input = "12\n2\n0.5\n4\n2\n", .keys = "x x x b"}},
    {"EmptycapMendedLine", "emptycap", {.input = "x\n10\n1\n1\n5\n4\n", .keys = "k k k B k k k b"}},
    {"ChargedcapWindowsLineEnds", "chargedcap", {.input = "9\r\n3\r\n1\r\n5\r\n2\r\n", .keys = "x x x b"}},
    {"SinusoidPhase30", "sinusoid", {.input = "30\n", .keys = "x x x x"}},
    {"SinusoidPhaseMinus360", "sinusoid", {.input = "-360\n", .keys = "x x x x"}},
    {"SinusoidPhase217", "sinusoid", {.input = "217.5\n", .keys = "x x F1"}},
    {"SinusTwoPhases", "sinus", {.input = "30abc\n45\n60\n", .keys = "x x x x x x b"}},
    {"SinusRightAngle", "sinus", {.input = "90\n0\n30\n30\n", .keys = "x x x x b"}},
    {"SinusNoGraphics", "sinus", {.input = "90\n0\n", .keys = "x x", .screen = "nographics"}},
    {"OutOfKeys", "emptycap", {.input = "10\n1\n1\n5\n3\n", .keys = "x"}},
    {"MalformedKeys", "sinus", {.keys = "x @@"}},
    {"UnknownScreen", "sinusoid", {.screen = "television"}},
    {"ClosedPipe", "sinusoid", {.input = "30\n", .keys = "x x x x", .output = RunOptions::Output::kClosedPipe}, false},
    {"FullDisk", "emptycap", {.input = "10\n1\n1\n5\n3\n", .keys = "x x x b", .output = RunOptions::Output::kFullDevice}},
};

std::string ReadFile(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << file.rdbuf();
  return bytes.str();
}

// The folder's files, by name, with their bytes.
std::vector<std::pair<std::string, std::string>> FilesIn(const fs::path& folder) {
  std::vector<std::pair<std::string, std::string>> files;
  if (!fs::exists(folder)) return files;
  for (const auto& entry : fs::directory_iterator(folder)) {
    files.emplace_back(entry.path().filename().string(), ReadFile(entry.path()));
  }
  std::sort(files.begin(), files.end());
  return files;
}

// A folder of the test's own under the tests' temporary folder, removed with it.
class Folder {
 public:
  Folder() {
    std::string pattern = testing::TempDir() + "aula-wine-XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr) ADD_FAILURE() << "no folder " << pattern;
    path_ = pattern;
  }
  ~Folder() { fs::remove_all(path_); }
  fs::path operator/(const std::string& name) const { return path_ / name; }

 private:
  fs::path path_;
};

// Under wine in the prefix the tests share, saying nothing of its own.
ProgramRun RunOnWindows(const std::string& program, RunOptions options) {
  options.env.insert(options.env.begin(), {{"WINEPREFIX", AULA_WINE_PREFIX},
                                           {"WINEDEBUG", "-all"},
                                           {"WINEDLLOVERRIDES", "mscoree,mshtml="}});
  options.launcher = AULA_WINE;
  options.binary = std::string(AULA_WINDOWS_BIN_DIR) + "/" + program + ".exe";
  return RunProgram(program, options);
}

class WineRun : public testing::TestWithParam<WineCase> {};

TEST_P(WineRun, EqualsTheNativeRun) {
  const WineCase& c = GetParam();
  Folder folder;
  RunOptions native_options = c.options, windows_options = c.options;
  native_options.snapshot_dir = folder / "native";
  windows_options.snapshot_dir = folder / "windows";
  native_options.env.push_back({"AULA_RECORD", folder / "native.gif"});
  windows_options.env.push_back({"AULA_RECORD", folder / "windows.gif"});
  native_options.data = windows_options.data = true;  // the tables too, AULA_DATA
  const ProgramRun native = RunProgram(c.program, native_options);
  const ProgramRun windows = RunOnWindows(c.program, windows_options);
  EXPECT_EQ(windows.status, native.status);
  EXPECT_EQ(windows.err, native.err);
  EXPECT_TRUE(windows.out == native.out) << "standard output differs:\n"
                                         << windows.out << "\nagainst\n"
                                         << native.out;
  if (!c.same_files) return;
  const auto native_files = FilesIn(folder / "native"), windows_files = FilesIn(folder / "windows");
  ASSERT_EQ(windows_files.size(), native_files.size());
  for (size_t i = 0; i < native_files.size(); ++i) {
    EXPECT_EQ(windows_files[i].first, native_files[i].first);
    EXPECT_TRUE(windows_files[i].second == native_files[i].second)
        << windows_files[i].first << " differs";
  }
  EXPECT_EQ(fs::exists(folder / "windows.gif"), fs::exists(folder / "native.gif"));
  EXPECT_TRUE(ReadFile(folder / "windows.gif") == ReadFile(folder / "native.gif"))
      << "the recordings differ";
  if (native.status == 0) EXPECT_NE(native.data, "") << "no table";
  EXPECT_TRUE(windows.data == native.data) << "the tables differ:\n"
                                           << windows.data << "\nagainst\n"
                                           << native.data;
}

INSTANTIATE_TEST_SUITE_P(Cases, WineRun, testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A second run into the same folder replaces the snapshots whole, as on Linux;
// Windows' own rename would refuse the names that are there.
TEST(WineSnapshots, ASecondRunReplacesTheFirstOnes) {
  Folder folder;
  RunOptions first = {.input = "30\n", .keys = "x x x x", .snapshot_dir = folder / "shots"};
  RunOptions second = {.input = "-90\n", .keys = "x x x x", .snapshot_dir = folder / "shots"};
  ASSERT_EQ(RunOnWindows("sinusoid", first).status, 0);
  const auto first_files = FilesIn(folder / "shots");
  ASSERT_EQ(RunOnWindows("sinusoid", second).status, 0);
  const auto second_files = FilesIn(folder / "shots");
  RunOptions native = second;
  native.snapshot_dir = folder / "native";
  ASSERT_EQ(RunProgram("sinusoid", native).status, 0);
  ASSERT_FALSE(first_files.empty());
  EXPECT_NE(first_files, second_files);
  EXPECT_EQ(second_files, FilesIn(folder / "native"));
}

}  // namespace
}  // namespace aula_test
