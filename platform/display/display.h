// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What every display does: show the machine model, feed it keys and lines, wait.
// One folder a display; the table of displays (displays.h) opens them.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/machine/machine.h"

namespace aula {

class Display {
 public:
  virtual ~Display() = default;
  // Brings what the student sees up to date with the machine.
  virtual void Show(const Machine& machine) = 0;
  // Waits until the clock reaches until_ms, or without a deadline until something
  // is typed; delivers typed keys to machine.keyboard and may set machine.quit.
  // A display may return early when a key arrives.
  virtual void Wait(Machine& machine, std::optional<int64_t> until_ms) = 0;
  // True when the number readings' lines are typed on the PC's screen, in the
  // run's line editor; otherwise ReadLine gives them.
  virtual bool TypesLines() const { return false; }
  // The next line for the number readings, with its '\n' when it ended with one;
  // false at the end of input. The run echoes it on the console.
  virtual bool ReadLine(Machine& /*machine*/, std::string* /*line*/) { return false; }
  // True when keys can come from a real keyboard, so waiting for one makes sense.
  virtual bool HasKeyboard() const = 0;
  // True when console output also goes to standard output as UTF-8 (headless).
  virtual bool MirrorsOutput() const { return false; }
  // True when what the display showed goes with it when it closes (a window, the
  // terminal's alternate screen), so that a message that ends the run must be
  // left on standard output.
  virtual bool LosesScreenOnClose() const { return false; }
  // True when the student can save the run's values from the display (the
  // window's Ctrl+D, the page's "Esporta dati"), so the run keeps them.
  virtual bool SavesData() const { return false; }
  // Tells the student something about the run where the display can (the window's
  // title): for a moment, or until the next notice when lasting.
  virtual void Notify(const Machine& /*machine*/, const std::string& /*notice*/, bool /*lasting*/) {
  }
  // Gives back what the display took (terminal modes, a window) before the run
  // ends with the given status.
  virtual void Close(const Machine& /*machine*/, int /*status*/) {}
};

}  // namespace aula
