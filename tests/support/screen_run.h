// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// A built program run in a window of GNU screen, a session of its own (its
// sockets in the run's folder). Screen is shown in a tmux pane of the size
// asked for, as a detached screen would be 80 x 24; the program sees screen
// alone (STY, TERM=screen), typed into with screen's stuff and read with
// tmux's capture-pane.
#pragma once

#include <string>
#include <vector>

#include "tests/support/pane_run.h"

namespace aula_test {

// True when screen and tmux can be run.
bool ScreenAvailable();

class ScreenRun : public PaneRun {
 public:
  ScreenRun(const std::string& program, const PaneOptions& options);
  ~ScreenRun() override;

  std::vector<std::string> Lines() override;
  // Bytes typed as they stand ("\r" is Enter, "\x03" Ctrl-C).
  void Type(const std::string& bytes);
  // The window's hardstatus and title, which the program must leave as found.
  std::string Status();
  const std::string& StatusBefore() const { return status_before_; }

 private:
  std::string Screen(const std::vector<std::string>& arguments);

  std::string tmux_socket_;
  std::string status_before_;
};

}  // namespace aula_test
