// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/display/terminal/terminal_multiplexer.h"

#include <string_view>

namespace aula {

bool InsideMultiplexer(const char* term, const char* tmux, const char* sty) {
  auto set = [](const char* value) { return value != nullptr && *value != '\0'; };
  if (set(tmux) || set(sty)) return true;  // SSH from a pane keeps TERM only
  std::string_view name = term != nullptr ? term : "";
  return name.starts_with("screen") || name.starts_with("tmux");
}

}  // namespace aula
