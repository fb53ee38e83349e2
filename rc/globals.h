// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The state the RC programs share: the circuit, the simulation and the graphics
// settings. Static storage: all zero at the start, kept from one cycle to the next.
#pragma once

namespace pc::rc {

extern double E;  // e.m.f. of the generator, V
#ifdef CHARGEDCAP
extern double V0;  // voltage of the capacitor at t = 0, V
#endif
extern double R;    // resistance, ohm
extern double C;    // capacitance, F
extern double te;   // time the e.m.f. is applied, in units of tau
extern double tau;  // time constant R * C, s
extern double V;    // capacitor voltage, V
extern double I;    // current, A
extern double Vfc;  // capacitor voltage at the end of the charge, V

extern short color;  // base colour; the drawings use color to color + 3
extern short pagevideo;
extern short driver;
extern short mode;
extern short ampx;   // screen width, pixels
extern short ampy;   // screen height, pixels
extern short nline;  // grid line counter
extern char c;       // the final key of a cycle

}  // namespace pc::rc
