// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The terminal on Windows: the console the run was started from (Windows Terminal
// or the classic console). The run draws on a screen buffer of its own, made
// active for the run and the one found put back at its end, so the console's
// lines come back as they were. A console that reads escape sequences (Windows 10
// on, Windows Terminal) is sent the painter's bytes in 24-bit colour; one that
// does not (older Windows, wine) is given the cells they describe with the
// console's own calls, in its 16 colours, set to the PC's. Keys come as the
// console's key records: a character as its UTF-8, a key without one as the bytes
// a VT terminal sends for it (the key table's terminal column), so that the one key
// decoder reads both; Ctrl-C among them, as processed input is off. A change of
// size comes as a buffer event. The input mode is put back on every way out: a
// normal end, Ctrl-Break or the console closed (the control handler), a crash.
// Nothing here changes a code page: text goes both ways in UTF-16.
#include <windows.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/display/terminal/console_cells.h"
#include "platform/display/wide_text.h"
#include "platform/display/terminal/terminal_tty.h"
#include "platform/machine/cp437.h"
#include "platform/machine/key_table.h"
#include "platform/machine/machine.h"

namespace aula {

namespace {

// What the handlers reach: they run on threads of their own (the control
// handler) or at a crash, so they touch only this.
struct ConsoleState {
  HANDLE input = INVALID_HANDLE_VALUE;
  HANDLE found = INVALID_HANDLE_VALUE;   // the screen buffer shown when the run began
  HANDLE screen = INVALID_HANDLE_VALUE;  // the run's own
  DWORD input_mode_found = 0;
  volatile LONG taken = 0;  // the run's screen and input mode are in force now
};

ConsoleState console;

// The cells, where the console does not read escape sequences.
std::optional<ConsoleCells> cells;
bool size_changed = false;  // since the display last drew
LPTOP_LEVEL_EXCEPTION_FILTER filter_before = nullptr;

void GiveBackConsole() {
  if (InterlockedExchange(&console.taken, 0) == 0) return;
  SetConsoleActiveScreenBuffer(console.found);
  SetConsoleMode(console.input, console.input_mode_found);
}

// Ctrl-Break and a closed console: the console is given back, then the process's
// own handler ends the run (130, 129).
BOOL WINAPI GiveBackOnControl(DWORD) {
  GiveBackConsole();
  return FALSE;
}

LONG WINAPI GiveBackOnCrash(EXCEPTION_POINTERS* exception) {
  GiveBackConsole();
  return filter_before != nullptr ? filter_before(exception) : EXCEPTION_CONTINUE_SEARCH;
}

void GiveBackAtExit() { GiveBackConsole(); }

HANDLE OpenConsoleFile(const wchar_t* name) {
  return CreateFileW(name, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                     nullptr, OPEN_EXISTING, 0, nullptr);
}

void WriteText(std::string_view utf8) {
  const std::wstring wide = Wide(utf8);
  for (size_t done = 0; done < wide.size();) {
    DWORD written = 0;
    const DWORD left = static_cast<DWORD>(std::min<size_t>(wide.size() - done, 8192));
    if (!WriteConsoleW(console.screen, wide.data() + done, left, &written, nullptr) ||
        written == 0) {
      return;
    }
    done += written;
  }
}

// Whether the console moves its cursor for a cursor position sequence, rather
// than printing it: tried on the run's screen before it is shown.
bool ReadsEscapes(HANDLE screen) {
  constexpr DWORD kEscapesMode =
      ENABLE_PROCESSED_OUTPUT | ENABLE_VIRTUAL_TERMINAL_PROCESSING | DISABLE_NEWLINE_AUTO_RETURN;
  if (!SetConsoleMode(screen, kEscapesMode)) return false;  // older than Windows 10
  SetConsoleCursorPosition(screen, {0, 0});
  DWORD written = 0;
  WriteConsoleW(screen, L"\x1b[2;3H", 6, &written, nullptr);
  CONSOLE_SCREEN_BUFFER_INFO info;
  if (!GetConsoleScreenBufferInfo(screen, &info)) return false;
  return info.dwCursorPosition.X == 2 && info.dwCursorPosition.Y == 1;
}

// The PC's 16 colours in the console's table (the same order), for the run's screen.
void UsePcColors(HANDLE screen) {
  CONSOLE_SCREEN_BUFFER_INFOEX info = {};
  info.cbSize = sizeof info;
  if (!GetConsoleScreenBufferInfoEx(screen, &info)) return;
  for (int i = 0; i < 16; ++i) {
    const uint32_t rgb = kPalette[i];
    info.ColorTable[i] = RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
  }
  // The window is given back one cell smaller in each direction than it is told.
  ++info.srWindow.Right;
  ++info.srWindow.Bottom;
  SetConsoleScreenBufferInfoEx(screen, &info);
}

SMALL_RECT WindowOf(HANDLE screen) {
  CONSOLE_SCREEN_BUFFER_INFO info;
  if (!GetConsoleScreenBufferInfo(screen, &info)) return {0, 0, -1, -1};
  return info.srWindow;
}

// The cells that changed, the cursor after them, into the console's window.
void ShowCells(const SMALL_RECT& window) {
  if (std::optional<ChangedRows> rows = cells->TakeChanged()) {
    std::vector<CHAR_INFO> written;
    written.reserve(static_cast<size_t>(cells->columns()) * (rows->last - rows->first + 1));
    for (int row = rows->first; row <= rows->last; ++row) {
      for (int column = 0; column < cells->columns(); ++column) {
        CHAR_INFO cell = {};
        cell.Char.UnicodeChar = static_cast<WCHAR>(cells->At(column, row).glyph);
        cell.Attributes = cells->At(column, row).attributes;
        written.push_back(cell);
      }
    }
    const COORD size = {static_cast<SHORT>(cells->columns()),
                        static_cast<SHORT>(rows->last - rows->first + 1)};
    SMALL_RECT place = {window.Left, static_cast<SHORT>(window.Top + rows->first),
                        static_cast<SHORT>(window.Left + cells->columns() - 1),
                        static_cast<SHORT>(window.Top + rows->last)};
    WriteConsoleOutputW(console.screen, written.data(), size, {0, 0}, &place);
  }
  const CONSOLE_CURSOR_INFO cursor = {25, cells->cursor_visible()};
  SetConsoleCursorInfo(console.screen, &cursor);
  SetConsoleCursorPosition(console.screen,
                           {static_cast<SHORT>(window.Left + cells->cursor_column()),
                            static_cast<SHORT>(window.Top + cells->cursor_row())});
}

// The run's screen: as large as the console's window, no line wrapped at its end
// (the bottom-right cell must not scroll).
HANDLE MakeScreen(const CONSOLE_SCREEN_BUFFER_INFO& found) {
  HANDLE screen = CreateConsoleScreenBuffer(GENERIC_READ | GENERIC_WRITE,
                                            FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                            CONSOLE_TEXTMODE_BUFFER, nullptr);
  if (screen == INVALID_HANDLE_VALUE) return screen;
  const SMALL_RECT window = found.srWindow;
  const COORD size = {static_cast<SHORT>(window.Right - window.Left + 1),
                      static_cast<SHORT>(window.Bottom - window.Top + 1)};
  const SMALL_RECT whole = {0, 0, static_cast<SHORT>(size.X - 1), static_cast<SHORT>(size.Y - 1)};
  // The window first where the buffer is larger, the buffer first where it is smaller.
  SetConsoleWindowInfo(screen, TRUE, &whole);
  SetConsoleScreenBufferSize(screen, size);
  SetConsoleWindowInfo(screen, TRUE, &whole);
  SetConsoleTextAttribute(screen, found.wAttributes);
  return screen;
}

// Keys one at a time as typed, Ctrl-C among them, and the size's changes; no
// quick edit, whose selection would hold the run's output up.
constexpr DWORD kInputMode = ENABLE_WINDOW_INPUT | ENABLE_EXTENDED_FLAGS;

bool TakeConsole() {
  CONSOLE_SCREEN_BUFFER_INFO found;
  if (!GetConsoleScreenBufferInfo(console.found, &found)) return false;
  console.screen = MakeScreen(found);
  if (console.screen == INVALID_HANDLE_VALUE) return false;
  if (!ReadsEscapes(console.screen)) {
    SetConsoleMode(console.screen, ENABLE_PROCESSED_OUTPUT);
    UsePcColors(console.screen);
    const SMALL_RECT window = WindowOf(console.screen);
    cells.emplace(window.Right - window.Left + 1, window.Bottom - window.Top + 1,
                  found.wAttributes);
  }
  InterlockedExchange(&console.taken, 1);
  SetConsoleMode(console.input, kInputMode);
  return SetConsoleActiveScreenBuffer(console.screen) != 0;
}

// The bytes a VT terminal sends for a key record, as the key decoder reads them.
void AppendKeyBytes(const KEY_EVENT_RECORD& key, std::string* typed) {
  const wchar_t character = key.uChar.UnicodeChar;
  if (character != 0) {
    // A character beyond the BMP comes in two records; the PC has none of them.
    if (character >= 0xDC00 && character <= 0xDFFF) return;
    const char32_t shown = character >= 0xD800 && character <= 0xDBFF ? U'?' : character;
    for (WORD i = 0; i < std::max<WORD>(1, key.wRepeatCount); ++i) AppendUtf8(*typed, shown);
    return;
  }
  for (const KeyRow& row : kPcKeys) {
    if (row.virtual_key == key.wVirtualKeyCode && !row.terminal[0].empty()) {
      typed->append(row.terminal[0]);
      return;
    }
  }
}

}  // namespace

std::unique_ptr<TerminalTty> TerminalTty::Open() {
  DWORD mode = 0;
  if (console.screen != INVALID_HANDLE_VALUE ||
      !GetConsoleMode(GetStdHandle(STD_OUTPUT_HANDLE), &mode)) {
    return nullptr;  // standard output is not the console
  }
  console.input = OpenConsoleFile(L"CONIN$");
  console.found = OpenConsoleFile(L"CONOUT$");  // the buffer shown now
  if (console.input == INVALID_HANDLE_VALUE || console.found == INVALID_HANDLE_VALUE ||
      !GetConsoleMode(console.input, &console.input_mode_found)) {
    return nullptr;
  }
  SetConsoleCtrlHandler(GiveBackOnControl, TRUE);
  filter_before = SetUnhandledExceptionFilter(GiveBackOnCrash);
  std::atexit(GiveBackAtExit);
  if (!TakeConsole()) {
    GiveBackConsole();
    return nullptr;
  }
  return std::unique_ptr<TerminalTty>(new TerminalTty(-1));
}

TerminalTty::~TerminalTty() { Restore(); }

void TerminalTty::Write(std::string_view bytes) {
  if (!cells) {
    WriteText(bytes);
    return;
  }
  const SMALL_RECT window = WindowOf(console.screen);
  const int columns = window.Right - window.Left + 1, rows = window.Bottom - window.Top + 1;
  if (columns != cells->columns() || rows != cells->rows()) cells->Resize(columns, rows);
  cells->Feed(bytes);
  ShowCells(window);
}

// A wait ends within this, to look again: at standard input as a pipe or a file,
// which cannot be waited for with the console, and at the console's queue, which
// may hold a record without its handle signalled (wine's does, for a change of
// size it makes itself).
constexpr int kLongestWaitMs = 50;

void TerminalTty::Wait(int timeout_ms, std::string* typed, int /*other_fd*/, size_t max_bytes) {
  DWORD queued = 0;
  if (GetNumberOfConsoleInputEvents(console.input, &queued) && queued == 0) {
    const int bounded = timeout_ms < 0 ? kLongestWaitMs : std::min(timeout_ms, kLongestWaitMs);
    WaitForSingleObject(console.input, static_cast<DWORD>(bounded));
  }
  const size_t start = typed->size();
  INPUT_RECORD records[64];
  while (typed->size() - start < max_bytes) {
    DWORD waiting = 0, count = 0;
    if (!GetNumberOfConsoleInputEvents(console.input, &waiting) || waiting == 0) break;
    // One record at a time when only a few bytes are wanted: the rest stays queued.
    const DWORD wanted = max_bytes - (typed->size() - start) < 16 ? 1 : 64;
    if (!ReadConsoleInputW(console.input, records, wanted, &count)) {
      gone_ = true;
      return;
    }
    for (DWORD i = 0; i < count; ++i) {
      if (records[i].EventType == KEY_EVENT && records[i].Event.KeyEvent.bKeyDown) {
        AppendKeyBytes(records[i].Event.KeyEvent, typed);
      } else if (records[i].EventType == WINDOW_BUFFER_SIZE_EVENT) {
        size_changed = true;
      }
    }
  }
}

size_t TerminalTty::Waiting() const {
  DWORD waiting = 0;
  if (!GetNumberOfConsoleInputEvents(console.input, &waiting)) return 0;
  return waiting / 2;  // a key goes down and up: two records for a byte, at least
}

bool TerminalTty::TakeRedraw() { return std::exchange(size_changed, false); }

TerminalSize TerminalTty::Size() const {
  const SMALL_RECT window = WindowOf(console.screen);
  return {window.Right - window.Left + 1, window.Bottom - window.Top + 1, 0, 0};
}

// Windows Terminal draws braille and the other block characters from its fonts;
// the classic console's fonts have the half blocks of code page 437 only.
TerminalTraits TerminalTty::Traits() const {
  const char* windows_terminal = std::getenv("WT_SESSION");
  return {.depth = cells ? ColorDepth::k16 : ColorDepth::kDirect,
          .answers_questions = false,
          .cells_only = true,
          .half_blocks_only = windows_terminal == nullptr || *windows_terminal == '\0'};
}

void TerminalTty::SayGone() {
  static const char kMessage[] = "aula: the console went away\n";
  DWORD written = 0;
  WriteFile(GetStdHandle(STD_ERROR_HANDLE), kMessage, sizeof kMessage - 1, &written, nullptr);
}

// A console is as large as its window; it is not asked to change.
void TerminalTty::AskForSize(int, int) {}

// Block pictures only: nothing to take away.
void TerminalTty::SetFarewell(std::string_view) {}

void TerminalTty::Restore() { GiveBackConsole(); }

}  // namespace aula
