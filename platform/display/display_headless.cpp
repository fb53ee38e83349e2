// The headless display: nothing is shown but standard output, lines come from
// standard input, keys only from the run's script, and time is virtual.
#include <cstdio>

#include "platform/display/display.h"
#include "platform/display/displays.h"
#include "platform/display/input_lines.h"

namespace aula {

namespace {

class HeadlessDisplay : public Display {
 public:
  void Show(const Machine&) override {}

  void Wait(Machine& machine, std::optional<int64_t> until_ms) override {
    if (until_ms) machine.clock.AdvanceTo(*until_ms);
  }

  bool ReadLine(Machine&, std::string* line) override {
    line->clear();
    int c;
    while ((c = std::getchar()) != EOF) {
      if (c == '\n') {
        *line += '\n';
        return true;
      }
      if (line->size() < kLongestInputLine) *line += static_cast<char>(c);
    }
    return !line->empty();
  }

  bool HasKeyboard() const override { return false; }
  bool MirrorsOutput() const override { return true; }
};

}  // namespace

std::unique_ptr<Display> MakeHeadlessDisplay() { return std::make_unique<HeadlessDisplay>(); }

}  // namespace aula
