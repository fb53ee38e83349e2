// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The start-of-run check of extended precision, on this machine as it is and
// with the x87 coprocessor set to round to double precision.
#include "platform/pc/precision_check.h"

#include <fpu_control.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdlib>

#include "platform/machine/exit_status.h"
#include "platform/pc/console.h"
#include "platform/pc/program.h"

namespace {

void SaysHello() { pc::printf("ciao\n"); }

void RoundToDoublePrecision() {
  fpu_control_t control = 0;
  _FPU_GETCW(control);
  control = (control & ~_FPU_EXTENDED) | _FPU_DOUBLE;
  _FPU_SETCW(control);
}

TEST(PrecisionCheck, PassesWithTheExtendedFormat) { EXPECT_TRUE(pc::ExtendedKeepsSixtyFourBits()); }

TEST(PrecisionCheck, FailsWhenTheCoprocessorRoundsToDouble) {
  EXPECT_EXIT(
      {
        RoundToDoublePrecision();
        std::exit(pc::ExtendedKeepsSixtyFourBits() ? 0 : 1);
      },
      testing::ExitedWithCode(1), "");
}

// The run says so in one line and ends with its own status before it starts.
TEST(PrecisionCheck, ARunEndsAtOnceWithItsStatus) {
  EXPECT_EXIT(
      {
        setenv("AULA_SCREEN", "headless", 1);
        RoundToDoublePrecision();
        std::exit(pc::RunProgram(SaysHello));
      },
      testing::ExitedWithCode(aula::kExitExtendedPrecision),
      "^aula: this machine's extended precision keeps fewer than 64 bits, so the programs would "
      "draw wrong pictures\n$");
}

}  // namespace
