// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The graphics library of the PC, for the programs: a 640 x 480 screen in 16
// colours. Coordinates are relative to the current viewport.
#pragma once

namespace pc {

// Starts graphics: 640 x 480, 16 colours, cleared, viewport the whole screen,
// current position (0, 0). On failure *driver is set negative and graphics stays off.
void initgraph(short* driver, short* mode, const char* path);
void setactivepage(int page);
void setvisualpage(int page);
void setbkcolor(int color);
// Clears the whole screen to the background and moves the current position to (0, 0).
void cleardevice();
// Later coordinates are relative to (left, top); with clip 1 drawing stops at the
// viewport's edges. The current position moves to (0, 0) of the new viewport.
void setviewport(int left, int top, int right, int bottom, int clip);
void setcolor(int color);
// Both end points included; the current position does not move.
void line(int x1, int y1, int x2, int y2);
void moveto(int x, int y);
// 8 x 8 characters from the current position, which moves right 8 pixels a character.
void outtext(const char* text);
// 8 x 8 characters with the first cell's top-left corner at (x, y).
void outtextxy(int x, int y, const char* text);
void circle(int x, int y, int radius);
void putpixel(int x, int y, int color);
// Back to the text screen, cleared.
void restorecrtmode();

}  // namespace pc
