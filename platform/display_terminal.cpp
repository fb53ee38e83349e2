// Placeholder until the terminal display lands: no terminal can be opened.
#include "platform/display.h"

namespace aula {

std::unique_ptr<Display> MakeTerminalDisplay() { return nullptr; }

}  // namespace aula
