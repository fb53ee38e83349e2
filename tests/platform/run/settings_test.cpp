// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/run/settings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/display/displays.h"

namespace aula {
namespace {

// AULA_SCREEN's values: "auto", "nographics" and the names of this build's table.
TEST(ScreenSetting, NamesADisplayAutoOrNographics) {
  struct Case {
    std::optional<std::string> value;  // nothing: unset
    std::string screen;
    bool graphics;
  };
  // Unset and empty both mean "auto". Only "nographics" turns graphics off, and it reports its
  // screen as "headless", not under its own name.
  std::vector<Case> cases = {
      {std::nullopt, "auto", true},
      {"", "auto", true},
      {"auto", "auto", true},
      {"nographics", "headless", false},
  };
  // A display's name must come back unchanged, with graphics left on.
  for (const DisplayRow& row : DisplayTable()) {
    cases.push_back({std::string(row.name), std::string(row.name), true});
  }
  for (const Case& c : cases) {
    // A null pointer stands for the unset variable, which is a different input from the empty
    // string.
    Settings settings = ReadSettings(c.value ? c.value->c_str() : nullptr, nullptr, nullptr);
    const std::string shown = c.value.value_or("unset");
    EXPECT_EQ(settings.screen, c.screen) << shown;
    EXPECT_EQ(settings.graphics, c.graphics) << shown;
    EXPECT_EQ(settings.error, "") << shown;
  }
}

// The names listed in alphabetical order, "a, b or c".
std::string Listed(std::vector<std::string_view> names) {
  // The names come in by value, so sorting leaves the caller's vector in its own order.
  std::sort(names.begin(), names.end());
  std::string list;
  for (size_t i = 0; i < names.size(); ++i) {
    // With three names, the second follows ", " and the last " or "; a single name gets no
    // separator.
    if (i > 0) list += i + 1 == names.size() ? " or " : ", ";
    list += names[i];
  }
  return list;
}

TEST(ScreenSetting, RefusesAnyOtherNameListingTheValues) {
  std::vector<std::string_view> values = {"auto", "nographics"};
  for (const DisplayRow& row : DisplayTable()) values.push_back(row.name);
  // Checks the helper against a literal first, as the expected messages below are built with it.
  EXPECT_EQ(Listed({"window", "auto", "terminal"}), "auto, terminal or window");
  // Near misses count as wrong: case matters and a trailing space is not trimmed.
  for (const char* value : {"vga", "Headless", "auto "}) {
    Settings settings = ReadSettings(value, nullptr, nullptr);
    EXPECT_EQ(settings.screen, "auto") << value;
    EXPECT_EQ(settings.error, "AULA_SCREEN: \"" + std::string(value) + "\" is not a screen (" +
                                  Listed(values) + ")")
        << value;
  }
}

}  // namespace
}  // namespace aula
