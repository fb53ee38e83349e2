#include "platform/display/displays.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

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
