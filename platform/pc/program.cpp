// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/pc/program.h"

#include <cstdio>

#include "platform/machine/exit_status.h"
#include "platform/pc/precision_check.h"
#include "platform/run/run.h"

namespace pc {

// Refuses to start when extended precision is too short, so on that path the entry routine is
// never called; otherwise the status of the run is handed back unchanged.
int RunProgram(EntryRoutine entry) {
  if (!ExtendedKeepsSixtyFourBits()) {
    std::fputs("aula: this machine's extended precision keeps fewer than 64 bits, "
               "so the programs would draw wrong pictures\n",
               stderr);
    return aula::kExitExtendedPrecision;
  }
  return aula::RunProgram(entry);
}

}  // namespace pc
