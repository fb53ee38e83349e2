// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The headless display: nothing is shown but standard output, lines come from
// standard input, keys only from the run's script, and time is virtual. A display
// that shows little or nothing of its own derives from it and overrides only
// what it adds (Show, for a line on standard error at each frame).
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/display/display.h"

namespace aula {

class HeadlessDisplay : public Display {
 public:
  void Show(const Machine&) override {}
  // Moves the virtual clock to until_ms: nothing is typed meanwhile.
  void Wait(Machine& machine, std::optional<int64_t> until_ms) override;
  // The next line of standard input; what passes kLongestInputLine is dropped.
  bool ReadLine(Machine&, std::string* line) override;
  bool HasKeyboard() const override { return false; }
  bool MirrorsOutput() const override { return true; }
};

}  // namespace aula
