// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later

// chargedcap and emptycap: the incremental model of an RC circuit's transient.
// A run repeats the cycle of dialogue, graph frame, charge and discharge until
// the final key of a cycle is "b".
#include "platform/pc/arith.h"
#include "platform/pc/console.h"
#include "platform/pc/data.h"
#include "platform/pc/graphics.h"
#include "platform/pc/program.h"
#include "rc/cycle.h"
#include "rc/globals.h"

namespace pc::rc {

void main() {
  for (;;) {
    data_block();  // the cycle's values in a block of the run's table
    clrscr();
    PrintIntroScreen();
    RunParameterDialogue();
    getch();  // key wait 1

    clrscr();
    pagevideo = 0;
    driver = 9;
    mode = 2;
    printf("scegliere il colore del grafico (1..15):");
    scanf("%d", &color);

    DrawGraphFrame();
    getch();  // key wait 2
    tau = ext(R) * C;
    data_value("τ [s]", tau);
    carica();
    getch();  // key wait 3
    Vfc = V;
    scarica();

    c = static_cast<char>(getch());
    cleardevice();
    restorecrtmode();
    if (c == 'b') exit(0);
  }
}

}  // namespace pc::rc

int main() { return pc::RunProgram(pc::rc::main); }
