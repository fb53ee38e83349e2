// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/display/terminal/terminal_sixel.h"

#include <algorithm>
#include <array>

#ifdef AULA_HAVE_SIXEL
#include "platform/display/terminal/sixel_library.h"
#endif

namespace aula {

namespace {

// Cells apart: a gap this narrow costs less sent again than a second image.
constexpr int kBridgedGap = 2;

// A rectangle of cells, top_row its uppermost row and rows its height, which grows as the same
// columns change on the rows below.
struct CellRun {
  int first = 0;  // columns of cells, inclusive
  int last = 0;
  int top_row = 0;
  int rows = 1;
};

// The runs of changed cells on one row of cells.
std::vector<CellRun> RunsOnRow(const std::vector<bool>& changed, int row) {
  std::vector<CellRun> runs;
  for (int column = 0; column < static_cast<int>(changed.size()); ++column) {
    if (!changed[column]) continue;
    // With a gap of 2 allowed, changed columns 3 and 6 become one run 3 to 6 (6 - 3 - 1 = 2); 3
    // and 7 stay two runs.
    if (!runs.empty() && column - runs.back().last - 1 <= kBridgedGap) {
      runs.back().last = column;
    } else {
      runs.push_back({column, column, row, 1});
    }
  }
  return runs;
}

}  // namespace

std::vector<PixelRect> ChangedCells(const unsigned char* before, const unsigned char* after,
                                    int cell_width, int cell_height) {
  // Rounded up, so a cell only partly covered by the picture at its right or bottom edge is
  // compared too.
  const int columns = (kScreenWidth + cell_width - 1) / cell_width;
  const int rows = (kScreenHeight + cell_height - 1) / cell_height;
  // Runs in open reach down to the row just before the current one and may still grow; those in
  // done are final.
  std::vector<CellRun> done, open;
  for (int row = 0; row < rows; ++row) {
    std::vector<bool> changed(columns, false);
    for (int y = row * cell_height; y < std::min((row + 1) * cell_height, kScreenHeight); ++y) {
      for (int x = 0; x < kScreenWidth; ++x) {
        if (before[y * kScreenWidth + x] != after[y * kScreenWidth + x])
          changed[x / cell_width] = true;
      }
    }
    std::vector<CellRun> next;
    for (CellRun run : RunsOnRow(changed, row)) {
      // Only a run with exactly the same columns continues a rectangle; a wider or narrower one
      // starts its own.
      auto above = std::find_if(open.begin(), open.end(), [&](const CellRun& o) {
        return o.first == run.first && o.last == run.last;
      });
      if (above != open.end()) {
        // Taking over the run above keeps its top_row. Erasing it from open leaves there only runs
        // that ended, which then move to done.
        run = *above;
        ++run.rows;
        open.erase(above);
      }
      next.push_back(run);
    }
    done.insert(done.end(), open.begin(), open.end());
    open = next;
  }
  // Runs that reach the last row were never followed by another row, so they are still open here.
  done.insert(done.end(), open.begin(), open.end());
  std::vector<PixelRect> rects;
  for (const CellRun& run : done) {
    // Cells become pixels, cut at the picture's edges where the last cell reaches past them.
    int left = run.first * cell_width, top = run.top_row * cell_height;
    rects.push_back({left, top, std::min((run.last + 1) * cell_width, kScreenWidth) - left,
                     std::min((run.top_row + run.rows) * cell_height, kScreenHeight) - top});
  }
  return rects;
}

#ifdef AULA_HAVE_SIXEL

namespace {

constexpr int kSixelBand = 6;

// Output callback for the sixel library: out is the string given to output_new, and size is
// returned as the count taken.
int AppendTo(char* data, int size, void* out) {
  static_cast<std::string*>(out)->append(data, size);
  return size;
}

}  // namespace

// The rectangle must lie within the frame, as rows are read without a bounds check. The result is
// empty when the library cannot be opened or encoding fails.
std::string SixelImage(const Framebuffer& frame, int background, PixelRect rect) {
  // The image's colours renumbered from 0 in the order met, so that only they are defined.
  const std::array<uint32_t, 16> shown = PaletteShown(background);
  std::array<int, 16> number_of;
  number_of.fill(-1);
  std::vector<unsigned char> palette;
  std::vector<unsigned char> pixels(static_cast<size_t>(rect.width) * rect.height);
  for (int y = 0; y < rect.height; ++y) {
    const unsigned char* row = frame.data() + (rect.top + y) * kScreenWidth + rect.left;
    for (int x = 0; x < rect.width; ++x) {
      int index = row[x] & 15;
      if (number_of[index] < 0) {
        // Three palette bytes make one colour, so the size before the insertion gives the next
        // number: with 6 bytes stored, the new colour is 2.
        number_of[index] = static_cast<int>(palette.size() / 3);
        uint32_t color = shown[index];
        palette.insert(palette.end(),
                       {static_cast<unsigned char>(color >> 16),
                        static_cast<unsigned char>(color >> 8), static_cast<unsigned char>(color)});
      }
      pixels[y * rect.width + x] = static_cast<unsigned char>(number_of[index]);
    }
  }
  std::string out;
  const SixelLibrary* sixel = OpenSixelLibrary();
  if (sixel == nullptr) return out;
  sixel_dither_t* dither = nullptr;
  sixel_output_t* output = nullptr;
  int colors = static_cast<int>(palette.size() / 3);
  if (SIXEL_SUCCEEDED(sixel->dither_new(&dither, colors, nullptr)) &&
      SIXEL_SUCCEEDED(sixel->output_new(&output, AppendTo, &out, nullptr))) {
    sixel->dither_set_palette(dither, palette.data());
    sixel->dither_set_pixelformat(dither, SIXEL_PIXELFORMAT_PAL8);
    if (SIXEL_FAILED(sixel->encode(pixels.data(), rect.width, rect.height, 8, dither, output))) {
      // The callback may already have appended part of an image, and a broken sequence must not
      // reach the terminal.
      out.clear();
    }
  }
  if (output != nullptr) sixel->output_unref(output);
  if (dither != nullptr) sixel->dither_unref(dither);
  return out;
}

std::vector<PixelRect> SixelPainter::ChangedParts(const Framebuffer& frame, int background) const {
  std::vector<PixelRect> whole = {{0, 0, kScreenWidth, kScreenHeight}};
  bool cells_known = cell_width_ > 0 && cell_height_ > 0;
  // The comparison sees only colour indexes, so a new background would go unnoticed although index
  // 0 then looks different.
  if (shown_.empty() || background != shown_background_) return whole;
  if (cells_known) return ChangedCells(shown_.data(), frame.data(), cell_width_, cell_height_);
  if (std::equal(shown_.begin(), shown_.end(), frame.data())) return {};
  return whole;
}

std::string SixelPainter::Paint(const Framebuffer& frame, int background) {
  std::string out;
  if (shown_.empty()) out = "\x1b[0m\x1b[?25l\x1b[2J";
  for (PixelRect rect : ChangedParts(frame, background)) {
    // Sixels are drawn six rows at a time: fill the last band with picture rather
    // than leave its spare rows to the terminal's taste.
    int banded = (rect.height + kSixelBand - 1) / kSixelBand * kSixelBand;
    // A height of 16 grows to 18, three full bands, unless that would read past the bottom of the
    // frame.
    rect.height = std::min(banded, kScreenHeight - rect.top);
    // Exact division: the rectangles start on cell borders, and with an unknown cell size the only
    // one starts at 0, 0. Cursor positions count from 1, hence the additions below.
    int column = cell_width_ > 0 ? rect.left / cell_width_ : 0;
    int row = cell_height_ > 0 ? rect.top / cell_height_ : 0;
    out += "\x1b[" + std::to_string(row + 1) + ";" + std::to_string(column + 1) + "H";
    out += SixelImage(frame, background, rect);
  }
  // Stored only after the loop, because ChangedParts compares against the previous picture; a
  // filled shown_ also keeps the next call from clearing the screen.
  shown_.assign(frame.data(), frame.data() + kScreenWidth * kScreenHeight);
  shown_background_ = background;
  return out;
}

#endif

}  // namespace aula
