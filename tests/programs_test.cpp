// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// Every program of the file programs on each surface the build makes from it: its
// menu entry, its item, menu entry and binary in the software centre's metainfo, its
// lines in the manual page, its turn among the random runs, and the programs' count
// in words wherever it is written. The installed layout is install_test's and the
// package's description debian_package_test's; the page's cards, shortcuts and
// sentences are tests/web/programs.test.mjs's.
#include <gtest/gtest.h>

#include <cctype>
#include <regex>
#include <string>
#include <vector>

#include "tests/packaging/installed_layout.h"
#include "tests/support/headless_run.h"
#include "tests/support/programs_file.h"
#include "tests/support/shell_run.h"

namespace {

using aula::ReadWholeFile;
using aula_test::ListedProgram;
using packaging_test::DesktopEntryValue;
using packaging_test::kApplicationId;

const std::string kPackaging = std::string(AULA_BUILD_DIR) + "/packaging/";

std::string Metainfo() {
  return ReadWholeFile(kPackaging + kApplicationId + ".metainfo.xml");
}

// The count as the texts write it at the start of a sentence.
std::string EnglishCount(size_t count) {
  const char* const kWords[] = {"Zero", "One", "Two", "Three", "Four", "Five", "Six", "Seven"};
  return count < std::size(kWords) ? kWords[count] : std::to_string(count);
}
std::string ItalianCount(size_t count) {
  const char* const kWords[] = {"Zero", "Uno", "Due", "Tre", "Quattro", "Cinque", "Sei", "Sette"};
  return count < std::size(kWords) ? kWords[count] : std::to_string(count);
}

// A section of a manual page's source, from its .SH line to the next.
std::string Section(const std::string& page, const std::string& title) {
  const size_t start = page.find(".SH " + title + "\n");
  if (start == std::string::npos) return "";
  return page.substr(start, page.find("\n.SH ", start + 1) + 1 - start);
}

class ListedProgramSurfaces : public testing::TestWithParam<ListedProgram> {};

TEST_P(ListedProgramSurfaces, HasItsMenuEntry) {
  const ListedProgram& program = GetParam();
  const std::string entry = ReadWholeFile(kPackaging + "applications/" + kApplicationId + "." +
                                          program.name + ".desktop");
  EXPECT_EQ(DesktopEntryValue(entry, "Name"), program.Value("title"));
  EXPECT_EQ(DesktopEntryValue(entry, "GenericName"), program.Value("subject"));
  EXPECT_EQ(DesktopEntryValue(entry, "Comment"), program.Value("line"));
  EXPECT_EQ(DesktopEntryValue(entry, "Icon"), "aula-" + program.Value("icon"));
  EXPECT_EQ(DesktopEntryValue(entry, "Keywords"),
            std::regex_replace(program.Value("keywords"), std::regex(", "), ";") + ";");
  EXPECT_EQ(DesktopEntryValue(entry, "Exec"), "env AULA_SCREEN=window AULA_SAVE_IN=pictures " + program.name);
}

TEST_P(ListedProgramSurfaces, IsOnTheSoftwareCentresPage) {
  const ListedProgram& program = GetParam();
  const std::string metainfo = Metainfo();
  EXPECT_NE(metainfo.find("<li>" + program.Value("title") + ": " + program.Value("about") + "</li>"),
            std::string::npos)
      << metainfo;
  EXPECT_NE(metainfo.find("<launchable type=\"desktop-id\">" + std::string(kApplicationId) + "." +
                          program.name + ".desktop</launchable>"),
            std::string::npos);
  EXPECT_NE(metainfo.find("<binary>" + program.name + "</binary>"), std::string::npos);
}

TEST_P(ListedProgramSurfaces, IsInTheManualPage) {
  const ListedProgram& program = GetParam();
  const std::string page = ReadWholeFile(kPackaging + "aula.7");
  EXPECT_TRUE(std::regex_search(Section(page, "NAME"), std::regex("[:,] " + program.name + "(,|\n)")))
      << Section(page, "NAME");
  EXPECT_NE(Section(page, "SYNOPSIS").find("\n.B " + program.name + "\n"), std::string::npos);
  EXPECT_NE(Section(page, "DESCRIPTION")
                .find("\n.TP\n.B " + program.name + "\n" + program.Value("shows") + "\n"),
            std::string::npos);
}

// The README's table of programs is written by hand: each program has its row.
TEST_P(ListedProgramSurfaces, HasItsRowInTheReadme) {
  const std::string readme = ReadWholeFile(std::string(AULA_SOURCE_DIR) + "/README.md");
  EXPECT_NE(readme.find("\n| `" + GetParam().name + "` | "), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Listed, ListedProgramSurfaces,
                         testing::ValuesIn(aula_test::ListedPrograms()),
                         [](const testing::TestParamInfo<ListedProgram>& info) {
                           return info.param.name;
                         });

// As many random runs as there are programs run each program once.
TEST(ListedPrograms, EachTakesItsTurnAmongTheRandomRuns) {
  const std::vector<ListedProgram> programs = aula_test::ListedPrograms();
  const aula_test::ShellRun runs = aula_test::RunShell(
      aula_test::ShellQuoted(AULA_RANDOM_RUNS) + " " + std::to_string(programs.size()) + " 1");
  ASSERT_EQ(runs.status, 0) << runs.output;
  for (const ListedProgram& program : programs) {
    EXPECT_NE(runs.output.find("random runs: " + program.name + " 1\n"), std::string::npos)
        << runs.output;
  }
}

TEST(ListedPrograms, AreCountedRightWhereverTheirNumberIsWritten) {
  const size_t count = aula_test::ListedPrograms().size();
  const std::string metainfo = Metainfo();
  EXPECT_NE(metainfo.find("<summary>" + ItalianCount(count) + " programmi "), std::string::npos)
      << metainfo;
  EXPECT_NE(metainfo.find("<p>\n      " + ItalianCount(count) + " piccoli programmi "),
            std::string::npos)
      << metainfo;
  const std::string page = ReadWholeFile(kPackaging + "aula.7");
  EXPECT_NE(page.find("\n" + EnglishCount(count) + " small interactive teaching programs"),
            std::string::npos);
  for (const std::string& text : {metainfo, page}) {
    EXPECT_EQ(text.find("@AULA_"), std::string::npos) << "a name left unconfigured";
  }
  // The README, by hand: its first sentence, and each "the four programs" (or names).
  const std::string readme = ReadWholeFile(std::string(AULA_SOURCE_DIR) + "/README.md");
  EXPECT_NE(readme.find("\n" + EnglishCount(count) + " small interactive teaching programs"),
            std::string::npos);
  std::string lower = EnglishCount(count);
  lower[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(lower[0])));
  const std::regex counted(
      "\\b(?:[Tt]he|same) (one|two|three|four|five|six|seven|eight|nine|ten) "
      "(programs|names)\\b");
  for (std::sregex_iterator match(readme.begin(), readme.end(), counted), end; match != end;
       ++match) {
    EXPECT_EQ((*match)[1].str(), lower) << match->str();
  }
}

}  // namespace
