// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The Debian package made from the build tree: what it holds, what lintian says of
// it, and, as root, a real apt-get install and remove on this machine.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <filesystem>
#include <iterator>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/packaging/installed_layout.h"
#include "tests/support/headless_run.h"
#include "tests/support/peak_memory.h"
#include "tests/support/program_run.h"
#include "tests/support/shell_run.h"

namespace packaging_test {
namespace {

namespace fs = std::filesystem;
using aula_test::RunShell;
using aula_test::ShellQuoted;
using aula_test::ShellRun;

// Packs the build tree into a folder of the test's own, as ./aula package does.
class DebianPackage : public testing::Test {
 protected:
  void SetUp() override {
    if (aula_test::kAddressSanitizer) {
      GTEST_SKIP() << "the package is made from the normal build, not from the sanitizer's";
    }
    if (RunShell("command -v dpkg-shlibdeps").status != 0) {
      GTEST_SKIP()
          << "dpkg-shlibdeps is missing (dpkg-dev): the package's dependencies cannot be computed";
    }
    std::string packages = folder_.Path("packages");
    ShellRun pack = RunShell(std::string(AULA_CPACK_COMMAND) + " -G DEB --config " +
                             ShellQuoted(std::string(AULA_BUILD_DIR) + "/CPackConfig.cmake") +
                             " -B " + ShellQuoted(packages));
    ASSERT_EQ(pack.status, 0) << pack.output;
    deb_ = packages + "/aula_" + ChangelogVersion() + "_amd64.deb";
    ASSERT_TRUE(fs::exists(deb_)) << pack.output;
  }
  std::string Field(const std::string& name) {
    ShellRun field = RunShell("dpkg-deb -f " + ShellQuoted(deb_) + " " + name);
    EXPECT_EQ(field.status, 0) << field.output;
    return field.output.empty() ? "" : field.output.substr(0, field.output.size() - 1);
  }

  // The files (not the folders) the package holds, as absolute paths.
  std::vector<std::string> Files() {
    ShellRun contents = RunShell("dpkg-deb --contents " + ShellQuoted(deb_));
    EXPECT_EQ(contents.status, 0) << contents.output;
    std::vector<std::string> files;
    std::istringstream lines(contents.output);
    std::string line;
    while (std::getline(lines, line)) {
      if (line.empty() || line[0] == 'd') continue;
      std::string path = line.substr(line.find("./") + 1);
      files.push_back(path);
    }
    std::sort(files.begin(), files.end());
    return files;
  }

  aula::TestFolder folder_;
  std::string deb_;
};

TEST_F(DebianPackage, HoldsTheInstallationUnderUsr) {
  std::vector<std::string> expected;
  for (const std::string& file : InstalledFiles()) expected.push_back("/usr/" + file);
  EXPECT_EQ(Files(), expected);
}

// The long description counts the programs and says what each shows, in lines
// Debian accepts.
TEST_F(DebianPackage, DescriptionNamesEveryProgram) {
  const std::string description = Field("Description");
  std::istringstream lines(description);
  for (std::string line; std::getline(lines, line);) EXPECT_LE(line.size(), 80u) << line;
  const std::string text = std::regex_replace(description, std::regex(R"(\s+)"), " ");
  const std::vector<ListedProgram> programs = InstalledPrograms();
  const char* const kCounts[] = {"One", "Two", "Three", "Four", "Five", "Six", "Seven", "Eight"};
  ASSERT_LE(programs.size(), std::size(kCounts));
  EXPECT_NE(text.find(" " + std::string(kCounts[programs.size() - 1]) + " small interactive programs"),
            std::string::npos)
      << text;
  for (const ListedProgram& program : programs) {
    EXPECT_NE(text.find(program.name + ", " + program.Value("shows")), std::string::npos)
        << program.name << " in " << text;
  }
}

TEST_F(DebianPackage, ControlNamesTheVersionAndTheLibrariesTheProgramsLink) {
  EXPECT_EQ(Field("Package"), "aula");
  EXPECT_EQ(Field("Version"), ChangelogVersion());
  EXPECT_EQ(Field("Architecture"), "amd64");
  EXPECT_EQ(Field("Section"), "education");
  std::string depends = Field("Depends");
  EXPECT_NE(depends.find("libc6"), std::string::npos) << depends;
  EXPECT_NE(depends.find("libstdc++6"), std::string::npos) << depends;
#ifdef AULA_HAVE_SDL2
  EXPECT_NE(depends.find("libsdl2-2.0-0"), std::string::npos) << depends;
#endif
#ifdef AULA_HAVE_SIXEL
  // Linked, or opened at run time and so only recommended.
  std::string wanted = depends + ", " + Field("Recommends");
  EXPECT_NE(wanted.find("libsixel1"), std::string::npos) << wanted;
#endif
#ifdef AULA_HAVE_GIFLIB
  EXPECT_NE(depends.find("libgif7"), std::string::npos) << depends;
#endif
}

// The licence and the maintainer, as a school's administrator reads them: the copyright
// file in Debian's machine-readable format, and one identity, the changelog's.
TEST_F(DebianPackage, NamesItsLicenceAndTheChangelogsMaintainer) {
  const std::string maintainer = ChangelogMaintainer();
  EXPECT_EQ(Field("Maintainer"), maintainer);

  const std::string unpacked = folder_.Path("unpacked");
  ShellRun extract = RunShell("dpkg-deb -x " + ShellQuoted(deb_) + " " + ShellQuoted(unpacked));
  ASSERT_EQ(extract.status, 0) << extract.output;
  std::string copyright = aula::ReadWholeFile(unpacked + "/usr/share/doc/aula/copyright");
  EXPECT_EQ(copyright.rfind(
                "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n", 0),
            0u)
      << copyright;
  EXPECT_NE(copyright.find("Upstream-Contact: " + maintainer + "\n"), std::string::npos);
  const std::string name = maintainer.substr(0, maintainer.find(" <"));
  EXPECT_NE(copyright.find("Files: *\nCopyright: 2026 " + name + "\nLicense: GPL-3+\n"),
            std::string::npos)
      << copyright;
  EXPECT_EQ(copyright.find("@AULA_"), std::string::npos) << "a name left unconfigured";
}

TEST_F(DebianPackage, LintianFindsNoError) {
  if (RunShell("command -v lintian").status != 0) GTEST_SKIP() << "lintian is not installed";
  // lintian leaves a cache of its own in the temporary folder it is given.
  const std::string scratch = folder_.Path("lintian");
  std::filesystem::create_directories(scratch);
  ShellRun lintian = RunShell("TMPDIR=" + ShellQuoted(scratch) + " lintian --no-tag-display-limit " +
                              ShellQuoted(deb_));
  std::istringstream lines(lintian.output);
  std::string line;
  while (std::getline(lines, line)) EXPECT_NE(line.rfind("E: ", 0), 0u) << line;
  // lintian's status is 2 when it could not check the package at all.
  EXPECT_LT(lintian.status, 2) << lintian.output;
}

// Only one test at a time may install the package on this machine, whichever
// build it comes from.
class MachineLock {
 public:
  MachineLock()
      : fd_(open("/run/lock/aula-package-test.lock", O_CREAT | O_RDWR | O_CLOEXEC, 0644)) {
    if (fd_ >= 0) flock(fd_, LOCK_EX);
  }
  ~MachineLock() {
    if (fd_ >= 0) close(fd_);
  }
  MachineLock(const MachineLock&) = delete;
  MachineLock& operator=(const MachineLock&) = delete;

 private:
  int fd_;
};

const char* kApt = "DEBIAN_FRONTEND=noninteractive apt-get -y -q -o DPkg::Lock::Timeout=600 ";

bool AulaInstalled() {
  return RunShell("dpkg-query -W -f='${Status}' aula").output == "install ok installed";
}

TEST_F(DebianPackage, InstallsWithAptRunsFromUsrBinAndLeavesNothingWhenRemoved) {
  if (geteuid() != 0)
    GTEST_SKIP() << "installing the package with apt-get needs root (CI runs as root)";
  MachineLock lock;
  if (AulaInstalled()) {
    GTEST_SKIP() << "a package aula is installed on this machine already; the test would remove it";
  }
  std::vector<std::string> files = Files();
  ShellRun install = RunShell(std::string(kApt) + "install " + ShellQuoted(deb_));
  ASSERT_EQ(install.status, 0) << install.output;
  ASSERT_TRUE(AulaInstalled()) << install.output;

  for (const ListedProgram& program : InstalledPrograms()) {
    aula_test::ProgramRun run =
        aula_test::RunProgram(program.name, {.input = program.ExampleInput(),
                                             .keys = program.ExampleKeys(),
                                             .binary = "/usr/bin/" + program.name});
    EXPECT_EQ(run.status, 0) << program.name << ": " << run.err;
    EXPECT_GE(run.snapshots.size(), 3u) << program.name;
  }
  // A minimal image may tell dpkg to leave manual pages out of every package.
  if (RunShell(
          "grep -rqsE '^path-exclude[= ]+/usr/share/man' /etc/dpkg/dpkg.cfg /etc/dpkg/dpkg.cfg.d")
          .status != 0) {
    ShellRun where = RunShell("man -w aula");
    EXPECT_EQ(where.output, "/usr/share/man/man7/aula.7.gz\n");
  }
  for (const ListedProgram& program : InstalledPrograms()) {
    EXPECT_EQ(RunShell("command -v " + program.name).output, "/usr/bin/" + program.name + "\n");
  }

  ShellRun remove = RunShell(std::string(kApt) + "remove aula");
  EXPECT_EQ(remove.status, 0) << remove.output;
  EXPECT_FALSE(AulaInstalled());
  ASSERT_FALSE(files.empty());
  for (const std::string& file : files) EXPECT_FALSE(fs::exists(file)) << file << " is left behind";
  EXPECT_FALSE(fs::exists("/usr/share/doc/aula")) << "the documentation folder is left behind";
  EXPECT_EQ(RunShell("dpkg-query -W -f='${Status}' aula").output.find("config-files"),
            std::string::npos);
}

}  // namespace
}  // namespace packaging_test
