// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The text-mode dialogue of a cycle: the intro screen and the circuit values.
// Omega, a grave and tau are the code page 437 bytes EA, 85 and E7; the names of
// the values in the run's table are UTF-8, as the table's file is.
#include "platform/pc/arith.h"
#include "platform/pc/console.h"
#include "platform/pc/data.h"
#include "rc/cycle.h"
#include "rc/globals.h"

namespace pc::rc {

void PrintIntroScreen() {
  printf("\n");
  printf("\n");
  printf("                    MODELLO INCREMENTALE DI UN CIRCUITO RC\n");
#ifdef CHARGEDCAP
  printf("                     CON CONDENSATORE INIZIALMENTE CARICO\n");
#else
  printf("                     CON CONDENSATORE INIZIALMENTE SCARICO\n");
#endif
  printf("\n");
  printf("\n");
#ifdef CHARGEDCAP
  printf("                       AUTORE: PROF. ZORVANDI\n");
#else
  printf("                     AUTORE: PROF. ZORVANDI\n");
#endif
  printf("\n");
#ifdef CHARGEDCAP
  printf("                      I.T.I.S. 'BELTRISCO' - VALTRESSA\n");
#else
  printf("                     I.T.I.S. 'BELTRISCO' - VALTRESSA\n");
#endif
  printf("\n");
}

void RunParameterDialogue() {
  printf("         Inserire il valore (in V) della f.e.m. del generatore\n");
  printf("         E = ");
  scanf("%lf", &E);
  data_value("E [V]", E);
#ifdef CHARGEDCAP
  printf("         Inserire il valore (in V) della tensione iniziale ai\n");
  printf("         capi del condensatore\n");
  printf("         V(0) = ");
  scanf("%lf", &V0);
  data_value("V(0) [V]", V0);
#endif
  printf("         Inserire il valore (in \xEA) della resistenza del circuito\n");
  printf("         R = ");
  scanf("%lf", &R);
  data_value("R [Ω]", R);
  printf("         Inserire il valore (in F) della capacit\x85 del circuito\n");
  printf("         C = ");
  scanf("%lf", &C);
  data_value("C [F]", C);
  // The product is formed here, from the values just read; tau itself is set
  // only when the charge phase is about to start.
#ifdef CHARGEDCAP
  printf("         La costante di tempo \xE7 ha il valore di %le s.", double(ext(R) * C));
  printf("\n");
#else
  printf("         La costante di tempo \xE7 ha il valore di %le s.\n", double(ext(R) * C));
#endif
  printf("         Inserire il valore (in unit\x85 di \xE7=RC) dell'intervallo\n");
  printf("         di tempo te durante il quale viene applicata la f.e.m.\n");
  printf("         E; te = ");
  scanf("%lf", &te);
  data_value("te [τ]", te);
#ifdef CHARGEDCAP
  printf("         La fase di scarica si osserva per t>te e \n");
#else
  printf("         La fase di scarica si osserva per t>te e\n");
#endif
  printf("         la tensione iniziale V(0) ai capi del condensatore\n");
  printf("         coincide con la tensione finale relativa al\n");
  printf("         transitorio precedente.\n");
  printf("         Premere un tasto qualsiasi per continuare\n");
}

}  // namespace pc::rc
