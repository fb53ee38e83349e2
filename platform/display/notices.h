// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// What a window's title tells the class for a moment, in Italian: one place for
// every display that has a title (the SDL window, the Windows window) and for the
// run, which names the recordings. Plain ASCII: an X11 title may go through a
// locale's character set.
#pragma once

#include <string>
#include <string_view>

namespace aula {

// A program's Italian title, from the file programs (program_titles.cpp.in); the name
// itself for a program the file does not have.
std::string ProgramTitle(std::string_view program);

// The window's title: the program's own, then the notice when there is one.
std::string TitleWithNotice(const std::string& title, const std::string& notice);

// The scale just chosen with Alt+S, and what Alt+S does next.
std::string ScaleNotice(bool whole_multiples_only);
// The scale could not be remembered for the next run.
std::string ScaleNotRemembered(const std::string& notice, const std::string& error);

// A picture of the screen (PrintScreen), by the name it was written under.
std::string PictureSavedNotice(const std::string& path);
std::string PictureNotSavedNotice(const std::string& error);

// The recording of the screen the student starts and stops (Shift+PrintScreen).
std::string RecordingNotice();
std::string RecordingSavedNotice(const std::string& path);
std::string RecordingNotStartedNotice(const std::string& error);
std::string RecordingStoppedNotice(const std::string& error);
std::string RecordingNotSavedNotice(const std::string& error);
std::string RecordingAtLimitNotice(int megabytes, const std::string& path);

// The run's values as a table (Alt+D), beside the pictures.
std::string DataSavedNotice(const std::string& path);
std::string DataNotSavedNotice(const std::string& error);

// A comma typed in a number: the programs read the decimal point.
std::string CommaHint();

}  // namespace aula
