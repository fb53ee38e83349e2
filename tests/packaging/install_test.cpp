// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later

// `cmake --install` of the build tree into a fresh prefix: every file in its place,
// the menu entries and the metadata accepted by the desktop's own validators, the
// manual page readable, and the installed programs running from the prefix.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "tests/packaging/installed_layout.h"
#include "tests/support/headless_run.h"
#include "tests/support/program_run.h"
#include "tests/support/shell_run.h"

namespace packaging_test {
namespace {

namespace fs = std::filesystem;
using aula_test::RunShell;
using aula_test::ShellQuoted;
using aula_test::ShellRun;

class InstalledTree : public testing::Test {
 protected:
  void SetUp() override {
    prefix_ = folder_.Path("prefix");
    ShellRun install = RunShell(std::string(AULA_CMAKE_COMMAND) + " --install " +
                                ShellQuoted(AULA_BUILD_DIR) + " --prefix " + ShellQuoted(prefix_));
    ASSERT_EQ(install.status, 0) << install.output;
  }
  std::string Path(const std::string& relative) const { return prefix_ + "/" + relative; }

  aula::TestFolder folder_;
  std::string prefix_;
};

TEST_F(InstalledTree, HoldsEveryFileAndNoOther) {
  std::vector<std::string> installed;
  for (const auto& entry : fs::recursive_directory_iterator(prefix_)) {
    if (!entry.is_directory()) installed.push_back(fs::relative(entry.path(), prefix_).string());
  }
  std::sort(installed.begin(), installed.end());
  EXPECT_EQ(installed, InstalledFiles());
  for (const ListedProgram& program : InstalledPrograms()) {
    fs::perms perms = fs::status(Path("bin/" + program.name)).permissions();
    EXPECT_NE(perms & fs::perms::others_exec, fs::perms::none) << program.name;
  }
}

class InstalledProgramTree : public InstalledTree,
                             public testing::WithParamInterface<ListedProgram> {};

TEST_P(InstalledProgramTree, MenuEntryIsValidAndStartsTheProgramInAWindow) {
  const ListedProgram& program = GetParam();
  std::string entry_path = Path(DesktopEntryPath(program.name));
  ShellRun validate = RunShell("desktop-file-validate " + ShellQuoted(entry_path));
  EXPECT_EQ(validate.status, 0) << validate.output;
  // Hints (two main categories) are allowed; warnings and errors are not.
  EXPECT_EQ(validate.output.find("error:"), std::string::npos) << validate.output;
  EXPECT_EQ(validate.output.find("warning:"), std::string::npos) << validate.output;

  std::string entry = aula::ReadWholeFile(entry_path);
  EXPECT_EQ(DesktopEntryValue(entry, "Type"), "Application");
  EXPECT_EQ(DesktopEntryValue(entry, "Name"), program.Value("title"));
  EXPECT_EQ(DesktopEntryValue(entry, "Comment"), program.Value("line"));
  EXPECT_EQ(DesktopEntryValue(entry, "Exec"),
            "env AULA_SCREEN=window AULA_SAVE_IN=pictures " + program.name);
  EXPECT_EQ(DesktopEntryValue(entry, "TryExec"), program.name);
  EXPECT_EQ(DesktopEntryValue(entry, "Terminal"), "false");
  EXPECT_EQ(DesktopEntryValue(entry, "Icon"), IconName(program));
  std::string categories = ";" + DesktopEntryValue(entry, "Categories");
  EXPECT_NE(categories.find(";Education;"), std::string::npos) << categories;
  EXPECT_NE(categories.find(";Science;"), std::string::npos) << categories;
  EXPECT_TRUE(fs::exists(
      Path("share/icons/hicolor/scalable/apps/" + IconName(program) + ".svg")));
}

// The same input and keys give the installed copy the run the built program gives.
TEST_P(InstalledProgramTree, RunsHeadlessFromThePrefixAsTheBuiltOneDoes) {
  const ListedProgram& program = GetParam();
  aula_test::ProgramRun built =
      aula_test::RunProgram(program.name, {.input = program.ExampleInput(), .keys = program.ExampleKeys()});
  aula_test::ProgramRun installed =
      aula_test::RunProgram(program.name, {.input = program.ExampleInput(),
                                           .keys = program.ExampleKeys(),
                                           .binary = Path("bin/" + program.name)});
  ASSERT_EQ(installed.status, 0) << installed.err;
  EXPECT_EQ(installed.out, built.out);
  ASSERT_EQ(installed.snapshots.size(), built.snapshots.size());
  EXPECT_GT(installed.snapshots.size(), 2u);
  for (size_t i = 0; i < built.snapshots.size(); ++i) {
    EXPECT_EQ(installed.snapshots[i].lines, built.snapshots[i].lines) << built.snapshots[i].name;
    EXPECT_EQ(installed.snapshots[i].pixels, built.snapshots[i].pixels) << built.snapshots[i].name;
  }
}

#ifdef AULA_HAVE_SDL2
// With no window system to answer, the installed program still finds its window
// display (a module of its own where the build makes one) and says what is missing.
TEST_P(InstalledProgramTree, FindsItsWindowDisplayInThePrefix) {
  const ListedProgram& program = GetParam();
  aula_test::ProgramRun run =
      aula_test::RunProgram(program.name, {.input = program.ExampleInput(),
                                           .keys = program.ExampleKeys(),
                                           .screen = "window",
                                           .env = {{"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}},
                                           .binary = Path("bin/" + program.name)});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.err.find("no window system answers"), std::string::npos) << run.err;
}
#endif

// `man PROGRAM` finds the program's page in section 1, a pointer to aula(7).
TEST_P(InstalledProgramTree, ManualPageOpensUnderTheProgramsName) {
  const ListedProgram& program = GetParam();
  std::string manpath = "MANPATH=" + ShellQuoted(Path("share/man")) + " ";
  ShellRun where = RunShell(manpath + "man -w " + program.name);
  EXPECT_EQ(where.status, 0) << where.output;
  EXPECT_EQ(where.output, Path("share/man/man7/aula.7.gz") + "\n");
  ShellRun page = RunShell(manpath + "MANWIDTH=80 man " + program.name + " | col -b");
  EXPECT_EQ(page.status, 0) << page.output;
  EXPECT_NE(page.output.find("AULA_SCREEN=headless"), std::string::npos) << page.output;
}

INSTANTIATE_TEST_SUITE_P(Installed, InstalledProgramTree, testing::ValuesIn(InstalledPrograms()),
                         [](const testing::TestParamInfo<ListedProgram>& info) {
                           return info.param.name;
                         });

TEST_F(InstalledTree, AppStreamAcceptsTheTreeAndNamesEachMenuEntry) {
  ShellRun tree = RunShell("appstreamcli validate-tree --no-net " + ShellQuoted(prefix_));
  EXPECT_EQ(tree.status, 0) << tree.output;
  std::string metainfo_path =
      Path("share/metainfo/" + std::string(kApplicationId) + ".metainfo.xml");
  ShellRun pedantic =
      RunShell("appstreamcli validate --no-net --pedantic " + ShellQuoted(metainfo_path));
  EXPECT_EQ(pedantic.status, 0) << pedantic.output;

  std::string metainfo = aula::ReadWholeFile(metainfo_path);
  for (const ListedProgram& program : InstalledPrograms()) {
    std::string launchable = "<launchable type=\"desktop-id\">" + std::string(kApplicationId) +
                             "." + program.name + ".desktop</launchable>";
    EXPECT_NE(metainfo.find(launchable), std::string::npos) << program.name;
  }
  EXPECT_NE(metainfo.find("<release version=\"" + ChangelogVersion() + "\""), std::string::npos)
      << metainfo;
  EXPECT_NE(metainfo.find("<project_license>GPL-3.0-or-later</project_license>"), std::string::npos)
      << metainfo;
  const std::string maintainer = ChangelogMaintainer();
  EXPECT_NE(metainfo.find("<developer_name>" + maintainer.substr(0, maintainer.find(" <")) +
                          "</developer_name>"),
            std::string::npos)
      << metainfo;
}

// The Italian manual, for the teacher: man -L it finds it, it renders without a
// warning, and it has each program's help and the numbers' from help/, the decimal
// point said plainly, how to project and how to save.
// A manual page as man shows it 80 columns wide, each run of white space as one
// space; man must have no warning for it. Nothing when man cannot show it.
std::optional<std::string> RenderedPage(const std::string& page_path) {
  ShellRun warnings =
      RunShell("MANWIDTH=80 man --warnings -l " + ShellQuoted(page_path) + " >/dev/null");
  EXPECT_EQ(warnings.status, 0) << warnings.output;
  EXPECT_EQ(warnings.output, "");
  ShellRun page = RunShell("MANWIDTH=80 man -l " + ShellQuoted(page_path) + " | col -b");
  EXPECT_EQ(page.status, 0) << page.output;
  if (page.status != 0) return std::nullopt;
  return std::regex_replace(page.output, std::regex(R"(\s+)"), " ");
}

TEST_F(InstalledTree, ItalianManualIsFoundByManLItAndHasTheHelp) {
  std::string manpath = "MANPATH=" + ShellQuoted(Path("share/man")) + " ";
  ShellRun where = RunShell(manpath + "man -L it -w aula");
  EXPECT_EQ(where.status, 0) << where.output;
  EXPECT_EQ(where.output, Path("share/man/it/man7/aula.7.gz") + "\n");
  const std::optional<std::string> page = RenderedPage(Path("share/man/it/man7/aula.7.gz"));
  ASSERT_TRUE(page);
  const std::string& text = *page;
  for (const ListedProgram& program : InstalledPrograms()) {
    const std::string help =
        aula::ReadWholeFile(std::string(AULA_SOURCE_DIR) + "/help/" + program.name + ".md");
    std::smatch title;
    ASSERT_TRUE(std::regex_search(help, title, std::regex("\n# ([^\n]+)"))) << program.name;
    EXPECT_NE(text.find(title[1].str()), std::string::npos) << program.name;
    EXPECT_NE(text.find("Si avvia con " + program.name + "."), std::string::npos) << program.name;
  }
  for (const char* words : {"Valori da provare", "Con la virgola il programma legge 0",
                            "scrivi 0.001, non 0,001", "Alt+Invio", "Alt+S", "Maiusc+Stamp",
                            "cartella delle immagini", "nella cartella corrente"}) {
    EXPECT_NE(text.find(words), std::string::npos) << words;
  }
}

// The manual page renders without a warning and tells what the README tells of the
// settings and the exit statuses.
TEST_F(InstalledTree, ManualPageSaysWhatTheReadmeSaysOfSettingsAndStatuses) {
  const std::optional<std::string> page = RenderedPage(Path("share/man/man7/aula.7.gz"));
  ASSERT_TRUE(page);
  const std::string& text = *page;

  std::string readme = aula::ReadWholeFile(std::string(AULA_SOURCE_DIR) + "/README.md");
  std::set<std::string> settings;
  std::regex setting(R"(AULA_[A-Z_]+(=[a-z]+)?)");
  for (auto it = std::sregex_iterator(readme.begin(), readme.end(), setting);
       it != std::sregex_iterator(); ++it) {
    settings.insert(it->str());
  }
  EXPECT_GE(settings.size(), 8u);
  for (const std::string& name : settings) EXPECT_NE(text.find(name), std::string::npos) << name;

  std::string statuses = readme.substr(readme.find("## Exit status"));
  statuses = statuses.substr(0, statuses.find("\n## ", 1));
  std::regex status_row(R"(\n\| (\d+) \|)");
  int rows = 0;
  std::string exit_section = text.substr(text.find("EXIT STATUS"));
  for (auto it = std::sregex_iterator(statuses.begin(), statuses.end(), status_row);
       it != std::sregex_iterator(); ++it) {
    ++rows;
    EXPECT_NE(exit_section.find(" " + (*it)[1].str() + " "), std::string::npos) << (*it)[1];
  }
  EXPECT_GE(rows, 5);
}

}  // namespace
}  // namespace packaging_test
