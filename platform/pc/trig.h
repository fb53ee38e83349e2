// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The PC's sine and cosine, in double precision and correctly rounded (the
// double nearest the true value), worked out here rather than by the C library,
// so that every build (Linux, Windows, the page) gives the same bits.
#pragma once

namespace pc {

// Like the coprocessor, they give NaN (without a report) once the argument's
// magnitude reaches 2^53, and for an infinite or NaN argument.
double sin(double radians);
double cos(double radians);

}  // namespace pc
