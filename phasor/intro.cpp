// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "phasor/intro.h"

#include "platform/pc/console.h"

namespace pc::phasor {

namespace {

// Lays out a fixed title page with absolute cursor moves, holds it until getch returns, then
// clears the screen for the caller's dialogue.
constexpr const char* kAsterischi = "*******************************************************";

}  // namespace

void ShowIntroScreen(const char* testo7, const char* testo8) {
  clrscr();
  gotoxy(20, 10);
  printf("%s\n", kAsterischi);
  gotoxy(20, 12);
  printf(" RAPPRESENTAZIONE VETTORIALE DI UN SEGNALE SINUSOIDALE\n");
  gotoxy(20, 14);
  printf("     Y(t) = A sen (6.28*f*t + fase iniziale in rad) \n");
  gotoxy(20, 16);
  printf("             AUTORE: PROF. ZORVANDI\n");
  gotoxy(20, 20);
  printf("%s\n", kAsterischi);
  printf("\n");
  gotoxy(20, 22);
  printf("       Premere un tasto qualsiasi per continuare\n");
  gotoxy(20, 24);
  printf("%s\n", testo7);
  // The newline after testo7 has already taken the cursor from row 24 to row 25, where testo8
  // lands.
  gotoxy(20, 26);
  printf("%s\n", testo8);
  getch();
  clrscr();
  // Three newlines from row 1 reach row 4.
  printf("\n");
  printf("\n");
  printf("\n");
}

}  // namespace pc::phasor
