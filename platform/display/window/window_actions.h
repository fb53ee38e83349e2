// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// What a window does for the student's own keys, whichever window system draws it
// (SDL, or Win32 on Windows), and the notice its title shows for each.
#pragma once

#include <string>
#include <string_view>

#include "platform/display/placement.h"
#include "platform/display/screen_image.h"
#include "platform/machine/machine.h"

namespace aula {

// PrintScreen: the picture as aula-NNN.png in the folder SaveFolder names (the
// current one from a terminal), never over a file that is there; the title's notice.
std::string SaveScreenPicture(const ScreenImage& image);

// Alt+D: the run's values so far, as the table AULA_DATA writes, as aula-NNN.csv
// beside the pictures; the title's notice.
std::string SaveRunData(const Machine& machine);

// Alt+S: whole-number scales only, or the picture filling the window, remembered
// for the next run; the title's notice.
std::string SwitchScale(ScaleMode* mode);

// Text the student typed, which goes to the program unchanged: the title's hint
// when a comma is typed in a number (the programs read the decimal point), "" else.
std::string HintForTyped(const Machine& machine, std::string_view typed);

}  // namespace aula
