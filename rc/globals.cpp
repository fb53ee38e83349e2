// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "rc/globals.h"

namespace pc::rc {

double E;
#ifdef CHARGEDCAP
double V0;
#endif
double R;
double C;
double te;
double tau;
double V;
double I;
double Vfc;

short color;
short pagevideo;
short driver;
short mode;
short ampx;
short ampy;
short nline;
char c;

}  // namespace pc::rc
