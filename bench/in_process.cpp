// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "bench/in_process.h"

#include <string>

#include "platform/pc/arith.h"
#include "platform/run/run.h"
#include "platform/run/settings.h"
#include "rc/cycle.h"
#include "rc/globals.h"

namespace aula_bench {

// Draws emptycap's cycle inside the benchmark's own process: StartHeadlessRun comes first, then
// the drawing functions use the circuit values the caller left in pc::rc's globals.
bool StartHeadlessRun(benchmark::State& state) {
  aula::Settings settings;
  settings.screen = "headless";
  std::string error;
  if (aula::StartRun(settings, &error)) return true;
  state.SkipWithError(error.c_str());
  return false;
}

void DrawEmptycapCharge() {
  using namespace pc::rc;
  pagevideo = 0, driver = 9, mode = 2;
  DrawGraphFrame();
  tau = pc::ext(R) * C;
  carica();
}

void DrawEmptycapCycle() {
  using namespace pc::rc;
  DrawEmptycapCharge();
  // Taken between the two phases, so Vfc holds V as it stands once carica() has returned.
  Vfc = V;
  scarica();
}

}  // namespace aula_bench
