// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The machine model: the PC's text screen, framebuffer, keyboard and clock. The
// console and graphics calls change it; a display shows it and feeds it keys.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/machine/data_table.h"
#include "platform/machine/keys.h"

namespace aula {

constexpr int kTextColumns = 80;
constexpr int kTextRows = 25;

// 80 x 25 cells of code page 437 bytes and a cursor. Columns and rows count from 1.
class TextScreen {
 public:
  TextScreen();
  void Clear();
  // A position outside the screen is ignored.
  void MoveCursor(int column, int row);
  // One byte of console output: '\n' to column 1 of the next row, '\r' to column 1,
  // '\b' one column left, '\t' to the next multiple of 8, '\a' nothing; any other
  // byte is shown in the cell. Writing in column 80 wraps to the next row at once;
  // leaving the bottom row scrolls the screen up by one row.
  void Write(unsigned char byte);

  unsigned char At(int column, int row) const;
  int column() const { return column_; }
  int row() const { return row_; }
  // A row's 80 cells as UTF-8, trailing blanks removed.
  std::string RowUtf8(int row) const;
  // Grows with every change, so a display can tell whether to redraw.
  uint64_t version() const { return version_; }

 private:
  void NewLine();
  std::array<unsigned char, kTextColumns * kTextRows> cells_;
  int column_ = 1;
  int row_ = 1;
  uint64_t version_ = 0;
};

// The text screen as 25 lines of UTF-8, trailing blanks removed.
std::string TextScreenDump(const TextScreen& text);

constexpr int kScreenWidth = 640;
constexpr int kScreenHeight = 480;

// The standard 16-colour palette, as 0xRRGGBB.
constexpr std::array<uint32_t, 16> kPalette = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};

// The palette as the monitor shows the graphics screen: index 0 in the
// background colour (setbkcolor), the others as they are.
std::array<uint32_t, 16> PaletteShown(int background);

// The palette index a colour value shows: 0-15 are themselves; any other value
// is 1 + ((value - 1) mod 15), so it never falls on the background 0.
unsigned char ColorIndex(int value);

// A string the program drew on the graphics screen, kept beside its pixels so
// that a display showing the picture in character cells can show it as text.
struct DrawnText {
  int x = 0;  // the top-left pixel of its first character
  int y = 0;
  int character_height = 8;  // of its font, 8 pixels wide: 8 (outtextxy) or 16 (the console)
  unsigned char color = 15;
  std::string text;  // code page 437
  bool operator==(const DrawnText&) const = default;
};

// 640 x 480 pixels, each a palette index, and the texts drawn on them since the
// screen was last filled.
class Framebuffer {
 public:
  Framebuffer() { pixels_.fill(0); }
  unsigned char At(int x, int y) const { return pixels_[y * kScreenWidth + x]; }
  // A point outside the screen is ignored.
  void Set(int x, int y, unsigned char index) {
    if (x < 0 || y < 0 || x >= kScreenWidth || y >= kScreenHeight) return;
    pixels_[y * kScreenWidth + x] = index;
    ++version_;
  }
  void Fill(unsigned char index) {
    pixels_.fill(index);
    texts_.clear();
    ++version_;
  }
  const std::vector<DrawnText>& texts() const { return texts_; }
  void AddText(DrawnText text) { texts_.push_back(std::move(text)); }
  // One character of the console in its 8 x 16 cell, which covers what it is
  // drawn over: it goes on the console text it continues or overwrites.
  void AddConsoleCharacter(int x, int y, unsigned char code, unsigned char color);
  // The texts moved up with the picture; those that leave the top are gone.
  void ScrollTexts(int pixels);
  const unsigned char* data() const { return pixels_.data(); }
  unsigned char* data() { return pixels_.data(); }
  void Touch() { ++version_; }
  uint64_t version() const { return version_; }

 private:
  std::array<unsigned char, kScreenWidth * kScreenHeight> pixels_;
  std::vector<DrawnText> texts_;
  uint64_t version_ = 0;
};

// Console output while graphics is on: the characters are drawn over the picture
// in 8 x 16 cells on an 80 x 30 grid, as the PC's console did in graphics mode.
class GraphicsConsole {
 public:
  static constexpr int kColumns = 80;
  static constexpr int kRows = 30;
  static constexpr unsigned char kColor = 15;
  void Home() { column_ = 1, row_ = 1; }
  void Write(Framebuffer& frame, unsigned char byte);
  int column() const { return column_; }
  int row() const { return row_; }

 private:
  int column_ = 1;
  int row_ = 1;
};

// Keys scripted for the run come first, then keys typed on a real keyboard. A
// scripted key can be held back until the clock reaches a time.
struct ScriptedKey {
  PcKey key;
  int64_t due_ms;
};

// A function or cursor key gives two codes, 0 then its scan code. Once a key read
// has taken the 0, the scan code waits for the next key read alone, as on the PC:
// a line typed meanwhile neither sees nor takes it.
class Keyboard {
 public:
  void Script(const std::vector<ScriptedKey>& keys);
  // The one way in for a key typed on a real keyboard. Like the PC's keyboard
  // buffer the queue has a bound: a key typed while it is full is lost.
  void Press(PcKey key);
  static constexpr size_t kTypeAheadCodes = 4096;

  // For the key reads (getch, kbhit).
  bool Pending(int64_t now_ms) const { return second_code_ || LinePending(now_ms); }
  // Takes the oldest pending code; call only when Pending.
  unsigned char Take();

  // For typing a line: the keys that came after a second code still waiting.
  bool LinePending(int64_t now_ms) const {
    if (!script_.empty()) return script_.front().due_ms <= now_ms;
    return !typed_.empty();
  }
  // Takes the oldest key for the line; a two-code key is taken whole and gives 0.
  unsigned char TakeForLine();

  bool ScriptLeft() const { return !script_.empty(); }
  // When the next scripted key becomes pending, if there is one.
  std::optional<int64_t> NextDue() const {
    if (script_.empty()) return std::nullopt;
    return script_.front().due_ms;
  }

 private:
  // One code of a key, as the key reads take them.
  struct QueuedCode {
    unsigned char code;
    int64_t due_ms;
  };
  unsigned char TakeQueued();
  std::deque<QueuedCode> script_;
  std::deque<unsigned char> typed_;
  std::optional<unsigned char> second_code_;
};

// Milliseconds since the run started: a virtual clock that only delays move on
// (headless runs), or the real one.
class Clock {
 public:
  explicit Clock(bool is_virtual);
  int64_t NowMs() const;
  bool is_virtual() const { return virtual_; }
  // The time ms milliseconds from now; a script's time near the end of the clock's
  // range holds there rather than wrapping round to the past.
  int64_t Later(int64_t ms) const;
  // Moves a virtual clock on to the given time; a real clock ignores it.
  void AdvanceTo(int64_t ms);

 private:
  bool virtual_;
  int64_t virtual_now_ = 0;
  int64_t start_ns_ = 0;
};

// The lines typed on the screen for the number readings: the last of them, and how
// many there have been, for a display that shows them beside the screen (the page's
// printed sheet). A display that last saw count lines knows which are new.
struct TypedLines {
  static constexpr size_t kKept = 64;
  void Add(std::string line);
  std::deque<std::string> last;  // oldest first
  uint64_t count = 0;
};

enum class ScreenMode { kText, kGraphics };

struct Machine {
  explicit Machine(bool virtual_clock) : clock(virtual_clock) {}
  // Console output as the PC wrote it: on the text screen in text mode, over the
  // picture in graphics mode.
  void WriteConsole(std::string_view bytes);
  TextScreen text;
  Framebuffer frame;
  GraphicsConsole graphics_console;
  ScreenMode mode = ScreenMode::kText;
  // The palette colour shown for index 0 (set by setbkcolor).
  int background = 0;
  Keyboard keyboard;
  Clock clock;
  // Set by a display when the student ends the run there (window closed, Ctrl-C).
  std::optional<int> quit;
  // Set by a display when the student starts or stops a recording of the screen
  // there (Shift+PrintScreen); the run does it at the end of the wait.
  bool recording_asked = false;
  // True while a line is being typed on the screen for a number reading: a display
  // may show a number keypad then.
  bool typing_line = false;
  TypedLines lines_typed;
  // The values the program hands over as it computes them, when something keeps
  // them: AULA_DATA, or a display the student can save them from.
  DataTable data;
};

}  // namespace aula
