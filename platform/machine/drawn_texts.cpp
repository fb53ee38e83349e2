// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The texts drawn on the graphics screen, as the framebuffer keeps them.
#include <algorithm>

#include "platform/machine/machine.h"

namespace aula {

void Framebuffer::AddConsoleCharacter(int x, int y, unsigned char code, unsigned char color) {
  constexpr int kHeight = 16;
  for (auto text = texts_.rbegin(); text != texts_.rend(); ++text) {
    if (text->character_height != kHeight || text->y != y || text->color != color) continue;
    const int end = text->x + 8 * static_cast<int>(text->text.size());
    if (x >= text->x && x < end && (x - text->x) % 8 == 0) {
      text->text[(x - text->x) / 8] = static_cast<char>(code);
      return;
    }
    if (x == end) {
      text->text += static_cast<char>(code);
      return;
    }
  }
  texts_.push_back({x, y, kHeight, color, std::string(1, static_cast<char>(code))});
}

void Framebuffer::ScrollTexts(int pixels) {
  for (DrawnText& text : texts_) text.y -= pixels;
  std::erase_if(texts_, [](const DrawnText& text) { return text.y < 0; });
}

}  // namespace aula
