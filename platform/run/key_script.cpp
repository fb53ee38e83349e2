// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/run/key_script.h"

#include <charconv>
#include <optional>
#include <utility>

#include "platform/machine/key_table.h"

namespace aula {

namespace {

// The key of one token; nullopt when the token names no key.
std::optional<PcKey> KeyOfToken(std::string_view token) {
  // Tested before the name table, so a lone "@" is a key here; only longer tokens that start with
  // it are read as time marks.
  if (token.size() == 1 && token[0] > ' ' && token[0] < 0x7F) {
    return PcKey::Code(static_cast<unsigned char>(token[0]));
  }
  if (const KeyRow* row = FindScriptKey(token)) return row->key;
  return std::nullopt;
}

// "@MS": true with the time when the token is a well-formed time mark.
bool ParseTimeMark(std::string_view token, int64_t* ms) {
  if (token.size() < 2 || token[0] != '@') return false;
  // The whole rest of the token must be digits that fit: "@15x" stops at the x, and "@-5" converts
  // but falls to the sign test.
  auto [end, error] = std::from_chars(token.data() + 1, token.data() + token.size(), *ms);
  return error == std::errc() && end == token.data() + token.size() && *ms >= 0;
}

}  // namespace

KeyScript ParseKeyScript(std::string_view text) {
  KeyScript script;
  // Carried from token to token: "a @1500 b c" makes a due at 0 and both b and c at 1500. A later
  // mark replaces the time rather than adding to it, and may be an earlier one.
  int64_t due_ms = 0;
  size_t position = 0;
  while (position < text.size()) {
    if (text[position] == ' ' || text[position] == '\t' || text[position] == '\n') {
      ++position;
      continue;
    }
    size_t end = text.find_first_of(" \t\n", position);
    if (end == std::string_view::npos) end = text.size();
    std::string_view token = text.substr(position, end - position);
    position = end;
    if (token.size() > 1 && token[0] == '@') {
      if (!ParseTimeMark(token, &due_ms)) {
        script.error = "AULA_KEYS: \"" + std::string(token) +
                       "\" is not a time (write @ and milliseconds, e.g. @1500)";
        // The keys read before the bad token stay in the script, so error has to be looked at
        // first.
        return script;
      }
      continue;
    }
    std::optional<PcKey> key = KeyOfToken(token);
    if (!key) {
      script.error = "AULA_KEYS: \"" + std::string(token) +
                     "\" is not a key (one character, or a name such as Enter, F1, Up)";
      return script;
    }
    script.keys.push_back({*key, due_ms});
  }
  return script;
}

}  // namespace aula
