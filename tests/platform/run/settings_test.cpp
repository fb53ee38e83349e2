#include "platform/run/settings.h"

#include <gtest/gtest.h>

namespace aula {
namespace {

TEST(ScreenSetting, NamesADisplayAutoOrNographics) {
  struct Case {
    const char* value;  // nullptr: unset
    const char* screen;
    bool graphics;
    const char* error;
  };
  const Case cases[] = {
      {nullptr, "auto", true, ""},
      {"", "auto", true, ""},
      {"auto", "auto", true, ""},
      {"headless", "headless", true, ""},
      {"terminal", "terminal", true, ""},
      {"window", "window", true, ""},
      {"nographics", "headless", false, ""},
      {"vga", "auto", true,
       "AULA_SCREEN: \"vga\" is not a screen (auto, headless, nographics, terminal or window)"},
      {"Headless", "auto", true,
       "AULA_SCREEN: \"Headless\" is not a screen (auto, headless, nographics, terminal or "
       "window)"},
  };
  for (const Case& c : cases) {
    Settings settings = ReadSettings(c.value, nullptr, nullptr);
    const char* shown = c.value ? c.value : "unset";
    EXPECT_EQ(settings.screen, c.screen) << shown;
    EXPECT_EQ(settings.graphics, c.graphics) << shown;
    EXPECT_EQ(settings.error, c.error) << shown;
  }
}

}  // namespace
}  // namespace aula
