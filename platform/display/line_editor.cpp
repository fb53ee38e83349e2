#include "platform/display/line_editor.h"

#include "platform/machine/keys.h"
#include "platform/run/run.h"

namespace aula {

static constexpr unsigned char kCtrlD = 4;

// The oldest pending key code, waiting on the display for one.
static bool NextCode(Machine& machine, Display& display, unsigned char* code) {
  while (!machine.keyboard.LinePending(machine.clock.NowMs())) {
    display.Show(machine);
    display.Wait(machine, machine.keyboard.NextDue());
    if (machine.quit) return false;
  }
  *code = machine.keyboard.TakeForLine();
  return true;
}

bool EditLine(Machine& machine, Display& display, std::string* line) {
  line->clear();
  unsigned char code;
  while (NextCode(machine, display, &code)) {
    if (code == 0) continue;  // function and cursor keys have no place in a line
    if (code == kKeyEnter) {
      *line += '\n';
      ConsoleWrite("\n");
      return true;
    }
    if (code == kCtrlD && line->empty()) return false;
    if (code == kKeyBackspace) {
      if (!line->empty()) {
        line->pop_back();
        ConsoleWrite("\b \b");
      }
      continue;
    }
    if (code < ' ' || code == 0x7F) continue;
    *line += static_cast<char>(code);
    ConsoleWrite(std::string_view(reinterpret_cast<const char*>(&code), 1));
  }
  return false;
}

}  // namespace aula
