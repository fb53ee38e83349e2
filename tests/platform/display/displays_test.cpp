// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/display/displays.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace aula {
namespace {

// A display that only tells which row opened it.
class NamedDisplay : public Display {
 public:
  explicit NamedDisplay(std::string name) : name_(std::move(name)) {}
  void Show(const Machine&) override {}
  void Wait(Machine&, std::optional<int64_t>) override {}
  bool HasKeyboard() const override { return false; }
  const std::string& name() const { return name_; }

 private:
  std::string name_;
};

std::unique_ptr<Display> NeverOpens() { return nullptr; }
std::unique_ptr<Display> OpensThird() { return std::make_unique<NamedDisplay>("third"); }
std::unique_ptr<Display> OpensManual() { return std::make_unique<NamedDisplay>("manual"); }

// Rows of every kind: one that does not open here, one this build lacks, one
// that falls back without a word, one that auto does not try.
constexpr DisplayRow kTable[] = {
    {"first", NeverOpens, "", "first does not open here", "second", "using the second", true},
    {"second", nullptr, "this build has no second", "", "third", "using the third", true},
    {"third", OpensThird, "", "", "", "", true},
    {"quiet", nullptr, "", "", "third", "", false},
    {"manual", OpensManual, "", "", "", "", false},
};

TEST(DisplayTable, OpensTheRowAskedForOrWhatItSaysToUseInsteadAndSaysWhy) {
  struct Case {
    const char* asked;
    const char* opened;  // empty: none
    const char* notice;
  };
  const Case cases[] = {
      {"auto", "third", ""},
      {"first", "third", "first does not open here; using the second"},
      {"second", "third", "this build has no second; using the third"},
      {"third", "third", ""},
      {"quiet", "third", ""},
      {"manual", "manual", ""},
      {"nothing", "", "there is no display called \"nothing\""},
  };
  for (const Case& c : cases) {
    OpenedDisplay opened = OpenDisplay(kTable, c.asked);
    const auto* named = dynamic_cast<const NamedDisplay*>(opened.display.get());
    EXPECT_EQ(named ? named->name() : "", c.opened) << c.asked;
    EXPECT_EQ(opened.notice, c.notice) << c.asked;
  }
}

TEST(DisplayTable, NothingThatOpensIsSaid) {
  constexpr DisplayRow kNothing[] = {
      {"one", NeverOpens, "", "", "two", "", true},
      {"two", nullptr, "", "", "one", "", true},  // a loop must end too
  };
  for (const char* asked : {"auto", "one", "two"}) {
    OpenedDisplay opened = OpenDisplay(kNothing, asked);
    EXPECT_EQ(opened.display, nullptr) << asked;
    EXPECT_EQ(opened.notice, "no display can be opened") << asked;
  }
}

std::string RefusesItsSetting() { return "AULA_FIRST: \"x\" is not a first"; }
std::string AcceptsItsSetting() { return ""; }

// Every row's own settings are checked, whichever display is asked for, and the
// first word against them is said.
TEST(DisplayTable, SaysTheFirstRowsWordAgainstItsOwnSettings) {
  constexpr DisplayRow kChecked[] = {
      {.name = "plain", .open = OpensThird},
      {.name = "fine", .open = OpensThird, .settings_error = AcceptsItsSetting},
      {.name = "first", .open = OpensThird, .settings_error = RefusesItsSetting},
  };
  EXPECT_EQ(DisplaySettingsError(kChecked), "AULA_FIRST: \"x\" is not a first");
  EXPECT_EQ(DisplaySettingsError(std::span(kChecked).first(2)), "");
}

// The page's column: natively a row of the page alone is no name, and in the page
// every row of the native build alone is a name for the page's display, opened
// without a word; the page's rows are as written. The native build's rows are.
TEST(DisplayTable, ThePagesColumnMakesEachBuildsRows) {
  constexpr DisplayRow kNative = {.name = "screen",
                                  .open = OpensThird,
                                  .missing = "none here",
                                  .instead = "other",
                                  .instead_said = "using the other",
                                  .automatic = true,
                                  .settings_error = AcceptsItsSetting};
  constexpr DisplayRow kPage = {
      .name = "canvas", .open = OpensManual, .automatic = true, .builds = DisplayBuilds::kPage};
  constexpr DisplayRow kBoth = {.name = "both", .open = OpensThird, .builds = DisplayBuilds::kBoth};
  EXPECT_TRUE(InTable(kNative, false));
  EXPECT_TRUE(InTable(kNative, true));
  EXPECT_FALSE(InTable(kPage, false));
  EXPECT_TRUE(InTable(kPage, true));
  EXPECT_TRUE(InTable(kBoth, false));
  EXPECT_TRUE(InTable(kBoth, true));

  const DisplayRow in_page = AsBuilt(kNative, true, "canvas");
  EXPECT_EQ(in_page.name, "screen");
  EXPECT_EQ(in_page.open, nullptr);
  EXPECT_EQ(in_page.missing, "");
  EXPECT_EQ(in_page.instead, "canvas");
  EXPECT_EQ(in_page.instead_said, "");
  EXPECT_FALSE(in_page.automatic);
  EXPECT_EQ(in_page.settings_error, nullptr);
  for (bool page : {false, true}) {
    EXPECT_EQ(AsBuilt(kPage, page, "canvas").open, OpensManual) << page;
    EXPECT_EQ(AsBuilt(kBoth, page, "canvas").open, OpensThird) << page;
  }
  EXPECT_EQ(AsBuilt(kNative, false, "canvas").instead, "other");
}

// This build's table is the one list as this build has it, in the list's order.
TEST(DisplayTable, ThisBuildsRowsComeFromTheOneList) {
  std::vector<std::string_view> listed;
  for (const DisplayRow& row : AllDisplays()) {
    if (row.builds != DisplayBuilds::kPage) listed.push_back(row.name);
  }
  std::vector<std::string_view> built;
  for (const DisplayRow& row : DisplayTable()) built.push_back(row.name);
  EXPECT_EQ(built, listed);
  EXPECT_LT(built.size(), AllDisplays().size());  // the page's own display is not a name here
}

// The rows of this build: names AULA_SCREEN can tell apart, fallbacks that lead
// to a row, and a word for every display the build lacks that it must say.
TEST(DisplayTable, ThisBuildsRowsAreWellFormed) {
  std::set<std::string_view> names;
  for (const DisplayRow& row : DisplayTable()) {
    EXPECT_TRUE(names.insert(row.name).second) << row.name;
    EXPECT_NE(row.name, kAutomaticDisplay);
    if (!row.instead.empty()) {
      EXPECT_NE(FindDisplay(DisplayTable(), row.instead), nullptr) << row.name;
    }
    if (!row.missing.empty() || !row.cannot_open.empty()) {
      EXPECT_FALSE(row.instead_said.empty()) << row.name;
    }
  }
  EXPECT_NE(FindDisplay(DisplayTable(), "headless"), nullptr);
  EXPECT_EQ(FindDisplay(DisplayTable(), "vga"), nullptr);
}

}  // namespace
}  // namespace aula
