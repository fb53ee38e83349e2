// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Pictures of the screen written while a run goes on (AULA_SNAPSHOTS).
#pragma once

#include <string>

#include "platform/machine/machine.h"

namespace aula {

class Snapshots {
 public:
  // Makes the folder if needed and checks it can be written; false with a message otherwise.
  bool Open(const std::string& dir, std::string* error);
  bool enabled() const { return !dir_.empty(); }
  // Writes the screen as it stands: NNN.txt in text mode, NNN.png in graphics mode.
  // False with *error when the file cannot be written whole (none is left then).
  bool Take(const Machine& machine, std::string* error);

 private:
  std::string dir_;
  int count_ = 0;
};

}  // namespace aula
