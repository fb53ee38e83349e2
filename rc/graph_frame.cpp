// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The graph frame of a cycle: graphics start, grid, time axis, labels, key hints.
// Every position comes from the screen size in ampx and ampy.
#include "platform/pc/arith.h"
#include "platform/pc/graphics.h"
#include "rc/cycle.h"
#include "rc/globals.h"
#include "rc/plot.h"

namespace pc::rc {

namespace {

// 21 vertical and 21 horizontal lines over the plot window, the outer four in color + 1.
void DrawGrid() {
  for (nline = 0; nline <= 20; nline++) {
    float passox = float(ext(ampx) * 0.8 / 20);
    float passoy = float(ext(ampy) * 0.7 / 20);
    setcolor(nline == 0 || nline == 20 ? ColorPlus(1) : color);
    pixel x = trunc_pixel(ext(nline) * passox);
    line(x, 0, x, trunc_pixel(ext(ampy) * 0.7));
    pixel y = trunc_pixel(ext(nline) * passoy);
    line(0, y, trunc_pixel(ext(ampx) * 0.8), y);
  }
}

// The time axis over the middle grid line, and its labels.
void DrawAxes() {
  setcolor(ColorPlus(1));
  pixel axis = trunc_pixel(ext(ampy) * 0.7 / 2);
  line(0, axis, trunc_pixel(ext(ampx) * 0.8), axis);
  setcolor(ColorPlus(2));
  moveto(0, trunc_pixel(ext(ampy) * 0.7 / 2 + 4));
  outtext("0");
  moveto(trunc_pixel(ext(ampx) * 0.8 - 8), trunc_pixel(ext(ampy) * 0.7 / 2 + 8));
  outtext("t");
  moveto(trunc_pixel(ext(ampx) * 0.8 - 8), trunc_pixel(ext(ampy) * 0.7 / 2 - 2));
  outtext(">");
  moveto(0, 2);
  outtext("^ V(t),I(t)");
}

// Above the grid, in an area that does not clip: the second and third hints lie
// below its bottom edge and are still drawn whole.
void DrawKeyHints() {
  setcolor(color);
  setviewport(trunc_pixel(ext(ampx) * 0.1), 0, trunc_pixel(ext(ampx) * 0.9),
              trunc_pixel(ext(ampy) * 0.08), 0);
  outtextxy(0, trunc_pixel(ext(ampy) * 0.05), "Premere un tasto qualsiasi");
  outtextxy(0, trunc_pixel(ext(ampy) * 0.1), "per continuare");
  outtextxy(0, trunc_pixel(ext(ampy) * 0.15), "Premere b per uscire");
}

}  // namespace

void DrawGraphFrame() {
  initgraph(&driver, &mode, " ");
  setactivepage(pagevideo);
  setvisualpage(pagevideo);
  setbkcolor(0);
  ampx = 640;
  ampy = 480;
  SetPlotWindow();
  DrawGrid();
  DrawAxes();
  DrawKeyHints();
}

}  // namespace pc::rc
