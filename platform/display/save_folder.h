// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// Where the files the student asks for go (PrintScreen's pictures, Shift+PrintScreen's
// recordings, Alt+D's tables). From a terminal, the current folder; started from the
// desktop's menu, whose current folder is the home folder, AULA_SAVE_IN=pictures sends
// them to aula/ inside the desktop's pictures folder, where a desktop user looks.
#pragma once

#include <string>

namespace aula {

// The desktop's pictures folder as `xdg-user-dir PICTURES` finds it: XDG_PICTURES_DIR
// in $XDG_CONFIG_HOME/user-dirs.dirs (~/.config/user-dirs.dirs), otherwise ~/Pictures;
// empty when HOME is not set.
std::string PicturesFolder();

// The start of a saved file's name: "" for the current folder, or the folder with
// its "/" (made when missing). False, with the reason, when it cannot be made.
bool SaveFolder(std::string* prefix, std::string* error);

// Why AULA_SAVE_IN cannot be used; empty when it can (unset, "here" or "pictures").
std::string SaveFolderSettingError();

}  // namespace aula
