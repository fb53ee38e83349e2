// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/machine/key_table.h"

#include <algorithm>
#include <bit>

namespace aula {

const KeyRow* FindKey(KeyNames KeyRow::*column, std::string_view name, int held,
                      std::span<const KeyRow> rows) {
  const KeyRow* found = nullptr;
  if (name.empty()) return found;
  for (const KeyRow& row : rows) {
    const KeyNames& names = row.*column;
    // Every modifier the row asks for must be held, but further held ones do not rule it out.
    if ((row.modifiers & ~held) != 0) continue;
    if (std::find(names.begin(), names.end(), name) == names.end()) continue;
    // The row asking for the most modifiers wins, so a plain row serves only when no more specific
    // one matches. On a tie the earlier row stays.
    if (!found ||
        std::popcount(unsigned(row.modifiers)) > std::popcount(unsigned(found->modifiers))) {
      found = &row;
    }
  }
  return found;
}

const KeyRow* FindScriptKey(std::string_view token) {
  for (const KeyRow& row : kPcKeys) {
    if (row.script == token) return &row;
  }
  return nullptr;
}

std::string ScriptToken(PcKey key) {
  // Printable ASCII stands for itself; space is left out and, like two-code keys, needs a table
  // row, or the result is empty.
  if (!key.two_codes && key.code > ' ' && key.code < 0x7F) return std::string(1, char(key.code));
  for (const KeyRow& row : kPcKeys) {
    if (row.key == key) return std::string(row.script);
  }
  return "";
}

}  // namespace aula
