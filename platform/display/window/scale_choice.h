// The window's scale mode as the student last chose it, kept between runs in
// $XDG_CONFIG_HOME/aula/window-scale (~/.config when that is not set).
#pragma once

#include <string>

#include "platform/display/placement.h"

namespace aula {

// The remembered mode; kFill when none was chosen or the file says nothing we know.
ScaleMode LoadScaleChoice();

// Remembers the mode, replacing the file whole; false with *error when it cannot.
bool SaveScaleChoice(ScaleMode mode, std::string* error);

}  // namespace aula
