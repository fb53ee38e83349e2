// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The PC's keys as a program reads them: one code, or for a function or cursor
// key two codes, 0 then its scan code.
#pragma once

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

// The scan code of function key n (1-12): F11 and F12 came later and do not follow F10.
constexpr unsigned char ScanOfFunctionKey(int n) {
  if (n == 11) return kScanF11;
  if (n == 12) return kScanF12;
  return static_cast<unsigned char>(kScanF1 + n - 1);
}

// One key press, as every edge of the run (key script, terminal, window, page) hands it in.
struct PcKey {
  unsigned char code = 0;  // the code, or the scan code of a two-code key
  bool two_codes = false;

  static constexpr PcKey Code(unsigned char code) { return {code, false}; }
  static constexpr PcKey Scan(unsigned char scan_code) { return {scan_code, true}; }
  bool operator==(const PcKey&) const = default;
};

}  // namespace aula
