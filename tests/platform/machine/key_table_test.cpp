// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/machine/key_table.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <tuple>
#include <utility>

namespace aula {
namespace {

// A character reaches every edge as itself; any other key needs a name in each.
bool IsCharacter(PcKey key) { return !key.two_codes && key.code >= ' ' && key.code < 0x7F; }

TEST(KeyTable, EveryKeyIsNamedByEveryEdge) {
  for (const KeyRow& row : kPcKeys) {
    EXPECT_FALSE(row.script.empty())
        << "a row without an AULA_KEYS name, code " << int(row.key.code);
    if (IsCharacter(row.key)) continue;
    EXPECT_FALSE(row.sdl[0].empty()) << row.script << " has no SDL key";
    EXPECT_FALSE(row.dom[0].empty()) << row.script << " has no DOM key";
    EXPECT_FALSE(row.terminal[0].empty()) << row.script << " has no terminal sequence";
  }
}

// No name, with the same modifiers, may mean two keys; nor two names one place.
TEST(KeyTable, NoNameMeansTwoKeys) {
  std::map<std::string_view, std::string_view> scripts;
  std::map<std::pair<std::string_view, int>, std::string_view> sdl, dom, terminal;
  auto add = [](auto& seen, auto name, std::string_view script, const char* edge) {
    auto [place, added] = seen.emplace(name, script);
    EXPECT_TRUE(added) << edge << ": " << script << " and " << place->second << " share a name";
  };
  for (const KeyRow& row : kPcKeys) {
    add(scripts, row.script, row.script, "AULA_KEYS");
    for (const auto& [column, seen, edge] :
         {std::tuple{&KeyRow::sdl, &sdl, "SDL"}, std::tuple{&KeyRow::dom, &dom, "DOM"}}) {
      for (std::string_view name : row.*column) {
        if (!name.empty()) add(*seen, std::pair{name, row.modifiers}, row.script, edge);
      }
    }
    // A sequence says its modifiers itself.
    for (std::string_view bytes : row.terminal) {
      if (!bytes.empty()) add(terminal, std::pair{bytes, 0}, row.script, "terminal");
    }
  }
}

// A small table with a key and its Shift+ form, in both orders.
TEST(KeyTable, TheRowNeedingTheMostHeldModifiersWins) {
  const KeyRow tab = {.key = PcKey::Code(kKeyTab), .script = "Tab", .dom = {"Tab"}};
  const KeyRow shift_tab = {
      .key = PcKey::Scan(15), .script = "ShiftTab", .modifiers = kModifierShift, .dom = {"Tab"}};
  const KeyRow orders[2][2] = {{tab, shift_tab}, {shift_tab, tab}};
  for (const auto& rows : orders) {
    auto find = [&](std::string_view name, int held) -> std::string_view {
      const KeyRow* row = FindKey(&KeyRow::dom, name, held, rows);
      return row ? row->script : "none";
    };
    EXPECT_EQ(find("Tab", 0), "Tab");
    EXPECT_EQ(find("Tab", kModifierAlt), "Tab");
    EXPECT_EQ(find("Tab", kModifierShift), "ShiftTab");
    EXPECT_EQ(find("Tab", kModifierShift | kModifierCtrl), "ShiftTab");
    EXPECT_EQ(find("Tab", kModifierCtrl | kModifierAlt | kModifierMeta | kModifierShift),
              "ShiftTab");
    EXPECT_EQ(find("Escape", 0), "none");
    EXPECT_EQ(find("", 0), "none");  // the unused places of a row name nothing
  }
}

TEST(KeyTable, ScriptNamesAreWholeAndExact) {
  ASSERT_NE(FindScriptKey("F10"), nullptr);
  EXPECT_EQ(FindScriptKey("F10")->key, PcKey::Scan(68));
  for (const char* token : {"F1 ", "F", "enter", "", "F010"}) {
    EXPECT_EQ(FindScriptKey(token), nullptr) << '"' << token << '"';
  }
}

}  // namespace
}  // namespace aula
