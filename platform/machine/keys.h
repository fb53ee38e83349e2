// The PC's key codes and the run's key script (AULA_KEYS).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/machine/machine.h"

namespace aula {

// Single codes.
constexpr unsigned char kKeyBackspace = 8;
constexpr unsigned char kKeyTab = 9;
constexpr unsigned char kKeyEnter = 13;
constexpr unsigned char kKeyEsc = 27;

// Second codes of the two-code keys (the first code is 0).
constexpr unsigned char kScanF1 = 59;  // F1-F10 are 59-68
constexpr unsigned char kScanF11 = 133;
constexpr unsigned char kScanF12 = 134;
constexpr unsigned char kScanHome = 71;
constexpr unsigned char kScanUp = 72;
constexpr unsigned char kScanPgUp = 73;
constexpr unsigned char kScanLeft = 75;
constexpr unsigned char kScanRight = 77;
constexpr unsigned char kScanEnd = 79;
constexpr unsigned char kScanDown = 80;
constexpr unsigned char kScanPgDn = 81;
constexpr unsigned char kScanIns = 82;
constexpr unsigned char kScanDel = 83;

// The scan code of function key n (1-12).
unsigned char ScanOfFunctionKey(int n);

struct KeyScript {
  std::vector<ScriptedKey> keys;
  std::string error;  // empty when the script is well formed
};

// Tokens separated by blanks: one printable ASCII character; Enter, Esc, Space,
// Tab, Backspace; F1-F12, Up, Down, Left, Right, Home, End, PgUp, PgDn, Ins, Del
// (two codes each); @MS holds the keys after it until MS milliseconds.
KeyScript ParseKeyScript(std::string_view text);

}  // namespace aula
