// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The graphics calls over the machine model's framebuffer.
#include "platform/pc/graphics.h"

#include <cstring>
#include <string>

#include "platform/machine/exit_status.h"
#include "platform/machine/raster.h"
#include "platform/pc/arith.h"
#include "platform/run/run.h"

namespace pc {

namespace {

using aula::GraphicsStarted;

aula::GraphicsState& State() { return aula::CurrentGraphics(); }

// Every call but initgraph needs graphics on; without it the run ends as the PC's library ended it.
aula::Machine& RequireGraphics() {
  // Tells graphics never started from graphics left through restorecrtmode, which end the run with
  // different messages.
  const GraphicsStarted started = State().started;
  if (started != GraphicsStarted::kOn) {
    const char* error = started == GraphicsStarted::kLeft
                            ? "BGI Error: Not in graphics mode"
                            : "BGI Error: Graphics not initialized (use 'initgraph')";
    aula::ConsoleWrite(std::string("\r\n") + error + "\r\n\r\n");
    aula::EndRun(aula::kExitGraphicsError);
  }
  return aula::CurrentMachine();
}

aula::ClipRect ActiveClip() {
  const aula::GraphicsState& state = State();
  // With clipping off, drawing may leave the viewport but is still cut at the screen's edges.
  return state.clip ? state.viewport : aula::ClipRect{};
}

// Must run on the caller's coordinates, before the viewport offset is added: with a left edge of
// 10, kNoPixel would become INT_MIN + 10 and no longer be recognised.
bool AllPixels(std::initializer_list<int> coordinates) {
  for (int value : coordinates) {
    if (value == kNoPixel) return false;
  }
  return true;
}

}  // namespace

void initgraph(short* driver, short* mode, const char* /*path*/) {
  // On failure only the driver number is set; the screen mode, the picture and the drawing state
  // stay as they were.
  if (!aula::GraphicsAvailable()) {
    *driver = -3;  // the driver file was not found
    return;
  }
  aula::Machine& machine = aula::CurrentMachine();
  machine.mode = aula::ScreenMode::kGraphics;
  machine.frame.Fill(0);
  machine.background = 0;
  machine.graphics_console.Home();
  aula::GraphicsState& state = State();
  // A restart forgets the earlier viewport, colour and position. The reset also covers started, so
  // kOn has to be set after it.
  state = aula::GraphicsState{};
  state.started = GraphicsStarted::kOn;
  *driver = 9;  // VGA, 640 x 480 in 16 colours, whatever was asked
  *mode = 2;
  aula::ShowIfDue();
}

void setactivepage(int /*page*/) { RequireGraphics(); }  // only page 0 exists

void setvisualpage(int /*page*/) { RequireGraphics(); }

void setbkcolor(int color) {
  aula::Machine& machine = RequireGraphics();
  machine.background = aula::ColorIndex(color);
  // Only the background index changes and no pixel is written, so the frame is touched explicitly.
  machine.frame.Touch();
}

void cleardevice() {
  RequireGraphics().frame.Fill(0);
  // The text position returns to the viewport's origin; the viewport and the colour are kept.
  State().x = State().y = 0;
  aula::ShowIfDue();
}

void setviewport(int left, int top, int right, int bottom, int clip) {
  aula::GraphicsState& state = State();
  RequireGraphics();
  // The bounds are inclusive, so on a 640-pixel-wide screen a right edge of 639 passes and 640 is
  // refused. A kNoPixel bound fails here too.
  bool inside = left >= 0 && top >= 0 && right < aula::kScreenWidth &&
                bottom < aula::kScreenHeight && left <= right && top <= bottom;
  if (!inside) return;  // refused, as the PC's library refused it
  state.viewport = {left, top, right, bottom};
  // The flag affects clipping alone: the viewport's corner is the origin of later drawing either
  // way.
  state.clip = clip != 0;
  state.x = state.y = 0;
}

void setcolor(int color) {
  RequireGraphics();
  State().color = aula::ColorIndex(color);
}

void line(int x1, int y1, int x2, int y2) {
  aula::GraphicsState& state = State();
  aula::Machine& machine = RequireGraphics();
  if (!AllPixels({x1, y1, x2, y2})) return;
  int left = state.viewport.left, top = state.viewport.top;
  // Callers give coordinates relative to the viewport, while the raster works in screen pixels:
  // with left at 100, an x1 of 5 is drawn at 105.
  aula::DrawLine(machine.frame, ActiveClip(), left + x1, top + y1, left + x2, top + y2,
                 state.color);
  aula::ShowIfDue();
}

void moveto(int x, int y) {
  aula::GraphicsState& state = State();
  RequireGraphics();
  // Keeps kNoPixel out of the stored position, so outtext can add to it freely.
  if (!AllPixels({x, y})) return;
  state.x = x;
  state.y = y;
}

void outtext(const char* text) {
  aula::GraphicsState& state = State();
  outtextxy(state.x, state.y, text);
  // Advances 8 pixels a character even where clipping hid the text: "AB" written at x = 10 leaves
  // x at 26. The row does not change.
  state.x += 8 * static_cast<int>(std::strlen(text));
}

void outtextxy(int x, int y, const char* text) {
  aula::GraphicsState& state = State();
  aula::Machine& machine = RequireGraphics();
  if (!AllPixels({x, y})) return;
  aula::DrawText8x8(machine.frame, ActiveClip(), state.viewport.left + x, state.viewport.top + y,
                    text, state.color);
  // The frame also receives the string itself, at its screen position and with its full length,
  // whatever the clip cut from the pixels.
  machine.frame.AddText({state.viewport.left + x, state.viewport.top + y, 8, state.color, text});
  aula::ShowIfDue();
}

void circle(int x, int y, int radius) {
  aula::GraphicsState& state = State();
  aula::Machine& machine = RequireGraphics();
  // The radius is checked as well, since it can come from the same real-to-pixel conversion as the
  // centre.
  if (!AllPixels({x, y, radius})) return;
  aula::DrawCircle(machine.frame, ActiveClip(), state.viewport.left + x, state.viewport.top + y,
                   radius, state.color);
  aula::ShowIfDue();
}

void putpixel(int x, int y, int color) {
  aula::GraphicsState& state = State();
  aula::Machine& machine = RequireGraphics();
  if (!AllPixels({x, y})) return;
  aula::DrawPixel(machine.frame, ActiveClip(), state.viewport.left + x, state.viewport.top + y,
                  aula::ColorIndex(color));
  aula::ShowIfDue();
}

void restorecrtmode() {
  aula::Machine& machine = RequireGraphics();
  machine.mode = aula::ScreenMode::kText;
  machine.text.Clear();
  // From here drawing calls end the run with "Not in graphics mode" until initgraph succeeds
  // again.
  State().started = GraphicsStarted::kLeft;
  aula::ShowIfDue();
}

}  // namespace pc
