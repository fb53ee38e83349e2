// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later

// sinus: two sinusoidal signals of the same frequency that differ in their
// initial phase. The first phasor turns with its vector, projections and trace,
// the second shows as its own trace; after each animation "b" ends the program
// and any other key asks for a new pair of phases.
#include "phasor/animation.h"
#include "phasor/intro.h"
#include "platform/pc/console.h"
#include "platform/pc/data.h"
#include "platform/pc/graphics.h"
#include "platform/pc/program.h"

namespace pc::sinus {

// A frame every 50 ms; time step 10000 / 1000000 = 0.01.
constexpr phasor::Passo kPasso = {50, 1000000.0};

void main() {
  double angoloiniziales1 = 0.0;  // the phases in degrees when the first readings find no number
  double angoloiniziales2 = 0.0;
  double costfases1 = 0.0;
  double costfases2 = 0.0;
  double angolos1 = 0.0;
  double angolos2 = 0.0;
  short colore_sfondo = 0;
  short driver = 0;
  short mode = 0;
  char c = 0;
  phasor::Figura figura;

  // Title, then the first prompt on row 4.
  phasor::ShowIntroScreen("       Visualizzato il grafico,premere b",
                          "       per uscire dal programma");
  figura.raggio = 150.0;
  figura.omegapixel = 3.0;
  data_value("raggio [pixel]", figura.raggio);
  data_value("omegapixel [rad per unità di t]", figura.omegapixel);

  // One cycle per pair of phases. From the second on, the dialogue is written
  // over the last picture, and graphics start again without having been left.
  for (;;) {
    data_block();  // the cycle's phases in a block of the run's table
    printf("Inserire il valore della costante di fase del primo segnale (in gradi):");
    scanf("%le", &angoloiniziales1);
    data_value("fase iniziale 1 [°]", angoloiniziales1);
    costfases1 = ext(angoloiniziales1) * 3.14 / 180.0;
    data_value("fase iniziale 1 [rad]", costfases1);
    printf("Inserire il valore della costante di fase del secondo segnale (in gradi):");
    scanf("%le", &angoloiniziales2);
    data_value("fase iniziale 2 [°]", angoloiniziales2);
    costfases2 = ext(angoloiniziales2) * 3.14 / 180.0;
    data_value("fase iniziale 2 [rad]", costfases2);
    printf("Premere un tasto qualsiasi per continuare\n");
    getch();
    clrscr();

    phasor::StartGraphics(figura, driver, mode, colore_sfondo);

    // The static figure until a key, then frames until a key is pending.
    phasor::StartAnimation(figura);
    phasor::DrawStaticFigure(figura, {costfases1, costfases2});
    c = static_cast<char>(getch());
    do {
      phasor::DrawPhasor(figura, costfases1, angolos1, phasor::kPrimoVettore);
      phasor::DrawTracePhasor(figura, costfases2, angolos2);
      phasor::EndFrame(figura, kPasso);
    } while (!kbhit());

    c = static_cast<char>(getch());
    if (c == 'b') {
      cleardevice();
      restorecrtmode();
      exit(0);
    }
  }
}

}  // namespace pc::sinus

int main() { return pc::RunProgram(pc::sinus::main); }
