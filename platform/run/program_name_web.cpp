// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include <emscripten.h>

#include "platform/run/program_name.h"

// The page names the program it starts in Module.aulaProgram.
// clang-format off
EM_JS(void, aula_web_program_name, (char* name, int size), {
  stringToUTF8(Module.aulaProgram || "", name, size);
});
// clang-format on

namespace aula {

std::string ProgramName() {
  char name[64];
  aula_web_program_name(name, sizeof name);
  return name;
}

}  // namespace aula
