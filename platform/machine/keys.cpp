/*
 * Turns the text of a key script into a list of codes, each with the time in milliseconds at which
 * it falls due. ParseKeyScript cuts the text at blanks and keeps one current time, which a time
 * mark replaces and the key tokens after it take. AppendKey tries a token as a single character,
 * then as a name, then as a function key. The first token that fails ends the parse with an error.
 */
#include "platform/machine/keys.h"

#include <charconv>
#include <utility>

namespace aula {

unsigned char ScanOfFunctionKey(int n) {
  if (n == 11) return kScanF11;
  if (n == 12) return kScanF12;
  return static_cast<unsigned char>(kScanF1 + n - 1);
}

namespace {

struct NamedKey {
  std::string_view name;
  unsigned char code;  // single-code keys
  unsigned char scan;  // two-code keys: 0, then this
};

constexpr NamedKey kNamedKeys[] = {
    {"Enter", kKeyEnter, 0}, {"Esc", kKeyEsc, 0},     {"Space", ' ', 0},
    {"Tab", kKeyTab, 0},     {"Backspace", kKeyBackspace, 0},
    {"Up", 0, kScanUp},      {"Down", 0, kScanDown},  {"Left", 0, kScanLeft},
    {"Right", 0, kScanRight}, {"Home", 0, kScanHome}, {"End", 0, kScanEnd},
    {"PgUp", 0, kScanPgUp},  {"PgDn", 0, kScanPgDn},  {"Ins", 0, kScanIns},
    {"Del", 0, kScanDel},
};

// Appends the codes of one key token; false when the token names no key.
bool AppendKey(std::string_view token, int64_t due_ms, std::vector<ScriptedKey>& keys) {
  // Tested first, so a lone F is the letter and not a cut-off function key.
  if (token.size() == 1 && token[0] > ' ' && token[0] < 0x7F) {
    keys.push_back({static_cast<unsigned char>(token[0]), due_ms});
    return true;
  }
  for (const NamedKey& key : kNamedKeys) {
    if (token != key.name) continue;
    if (key.scan == 0) {
      keys.push_back({key.code, due_ms});
    } else {
      // Both codes get the same time, so the scan code is due as soon as its 0 is.
      keys.push_back({0, due_ms});
      keys.push_back({key.scan, due_ms});
    }
    return true;
  }
  if (token.size() >= 2 && token.size() <= 3 && token[0] == 'F') {
    int n = 0;
    auto [end, error] = std::from_chars(token.data() + 1, token.data() + token.size(), n);
    // The digits must reach the end of the token and not start with 0: F12 passes, F1x and F01 do
    // not.
    if (error == std::errc() && end == token.data() + token.size() && n >= 1 && n <= 12 &&
        token[1] != '0') {
      keys.push_back({0, due_ms});
      keys.push_back({ScanOfFunctionKey(n), due_ms});
      return true;
    }
  }
  return false;
}

// "@MS": true with the time when the token is a well-formed time mark.
bool ParseTimeMark(std::string_view token, int64_t* ms) {
  if (token.size() < 2 || token[0] != '@') return false;
  // from_chars accepts a minus sign, so the range test below is what refuses @-5.
  auto [end, error] = std::from_chars(token.data() + 1, token.data() + token.size(), *ms);
  return error == std::errc() && end == token.data() + token.size() && *ms >= 0;
}

}  // namespace

KeyScript ParseKeyScript(std::string_view text) {
  KeyScript script;
  // Marks set this time and do not add to it: "@500 a @200 b" makes b due at 200.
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
    // A lone @ falls through to AppendKey and is typed as a character.
    if (token.size() > 1 && token[0] == '@') {
      if (!ParseTimeMark(token, &due_ms)) {
        script.error = "AULA_KEYS: \"" + std::string(token) + "\" is not a time (write @ and milliseconds, e.g. @1500)";
        return script;
      }
      continue;
    }
    if (!AppendKey(token, due_ms, script.keys)) {
      script.error = "AULA_KEYS: \"" + std::string(token) + "\" is not a key (one character, or a name such as Enter, F1, Up)";
      return script;
    }
  }
  return script;
}

}  // namespace aula
