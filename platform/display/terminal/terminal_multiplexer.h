// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// Whether the run's terminal is a pane of a terminal multiplexer (tmux, GNU
// screen). A multiplexer answers the usual questions itself and takes what it
// does not know for its own: tmux makes an application program command (the
// kitty graphics query) the pane's title, screen its status line. Inside one,
// the display asks only what it answers, and never asks to resize the window.
#pragma once

namespace aula {

// From the environment: TMUX (set by tmux in its panes), STY (set by screen)
// and TERM, which both set to screen* or tmux*; nullptr where unset.
bool InsideMultiplexer(const char* term, const char* tmux, const char* sty);

}  // namespace aula
