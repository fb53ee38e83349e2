// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/display/terminal/terminal_multiplexer.h"

#include <gtest/gtest.h>

namespace aula {
namespace {

// Checks how a pane of tmux or screen is told from a plain terminal by the values of TERM, TMUX
// and STY. The values are passed as arguments, null for an unset variable, so the result does not
// depend on where the tests run. One sign is enough: a TERM of either family, or a non-empty TMUX
// or STY.
struct Environment {
  const char* term;
  const char* tmux;
  const char* sty;
  bool multiplexed;
};

TEST(TerminalMultiplexerTest, TellsAPaneByItsEnvironment) {
  const Environment cases[] = {
      {"xterm-256color", nullptr, nullptr, false},
      {"xterm-kitty", nullptr, nullptr, false},
      {"linux", nullptr, nullptr, false},
      {nullptr, nullptr, nullptr, false},
      {"xterm-256color", "", "", false},  // set but empty: left by someone, not a pane
      {"tmux-256color", nullptr, nullptr, true},
      {"screen", nullptr, nullptr, true},
      {"screen.xterm-256color", nullptr, nullptr, true},
      {"xterm-256color", "/tmp/tmux-0/default,123,0", nullptr, true},  // TERM overridden
      {"xterm-256color", nullptr, "4711.pts-0.host", true},
  };
  for (const Environment& env : cases) {
    // An empty variable prints as nothing and a null one as "unset", which keeps those rows apart
    // in a failure.
    EXPECT_EQ(InsideMultiplexer(env.term, env.tmux, env.sty), env.multiplexed)
        << (env.term ? env.term : "(no TERM)") << " TMUX=" << (env.tmux ? env.tmux : "unset")
        << " STY=" << (env.sty ? env.sty : "unset");
  }
}

}  // namespace
}  // namespace aula
