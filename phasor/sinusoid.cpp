// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later

// sinusoid: the vector representation of one sinusoidal signal. The student
// gives the initial phase in degrees; the phasor turns, with its projections and
// the sine trace, until a key is pressed.
#include "phasor/animation.h"
#include "phasor/intro.h"
#include "platform/pc/console.h"
#include "platform/pc/data.h"
#include "platform/pc/graphics.h"
#include "platform/pc/program.h"

namespace pc::sinusoid {

// A frame every 100 ms; time step 10000 / 100000 = 0.1.
constexpr phasor::Passo kPasso = {100, 100000.0};

void main() {
  double angoloiniziale = 0.0;  // the phase in degrees when the reading finds no number
  double omega = 0.0;
  double costfase = 0.0;
  double angolo = 0.0;
  short colore_sfondo = 0;
  short driver = 0;
  short mode = 0;
  [[maybe_unused]] char c = 0;
  phasor::Figura figura;

  // Title, then the prompt on row 4.
  phasor::ShowIntroScreen("       Visualizzato il grafico,premere un tasto",
                          "       qualsiasi per abbandonare il programma");
  figura.raggio = 150.0;
  omega = 0.5;
  data_value("raggio [pixel]", figura.raggio);

  // The initial phase, in degrees, then in radians with 3.14 for pi.
  printf("Inserire il valore della costante di fase (in gradi):");
  scanf("%le", &angoloiniziale);
  data_value("fase iniziale [°]", angoloiniziale);
  figura.omegapixel = ext(omega) * 1.15;
  data_value("omegapixel [rad per unità di t]", figura.omegapixel);
  costfase = ext(angoloiniziale) * 3.14 / 180.0;
  data_value("fase iniziale [rad]", costfase);
  printf("Premere un tasto qualsiasi per continuare\n");
  getch();
  clrscr();

  // Graphics.
  phasor::StartGraphics(figura, driver, mode, colore_sfondo);

  // The static figure until a key, then frames until a key is pending; that key stays unread.
  phasor::StartAnimation(figura);
  phasor::DrawStaticFigure(figura, {costfase});
  c = static_cast<char>(getch());
  do {
    phasor::DrawPhasor(figura, costfase, angolo);
    phasor::EndFrame(figura, kPasso);
  } while (!kbhit());

  cleardevice();
  restorecrtmode();
  exit(0);
}

}  // namespace pc::sinusoid

int main() { return pc::RunProgram(pc::sinusoid::main); }
