// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// What the console tests ask of the console a program ran in, from the same
// console (a cmd line runs it before and after the program):
//   console_probe state        one line: the input and output modes, the code
//                              pages, the active screen buffer's size, window,
//                              text colours and cursor
//   console_probe size C R [FILE]
//                              makes the active screen buffer and its window C x R
//                              (once FILE is there, when given: the test makes it)
//   console_probe around PROGRAM...
//                              the state, then PROGRAM run in the console and
//                              waited for, "status N", and the state again; a
//                              Ctrl-C ends the program, not this
// The handles are the console's own (CONIN$, CONOUT$): the active screen buffer,
// whatever standard output is.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

HANDLE OpenConsoleFile(const wchar_t* name) {
  return CreateFileW(name, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                     nullptr, OPEN_EXISTING, 0, nullptr);
}

int SayState(HANDLE input, HANDLE output) {
  DWORD input_mode = 0, output_mode = 0;
  CONSOLE_SCREEN_BUFFER_INFO buffer;
  CONSOLE_CURSOR_INFO cursor;
  if (!GetConsoleMode(input, &input_mode) || !GetConsoleMode(output, &output_mode) ||
      !GetConsoleScreenBufferInfo(output, &buffer) || !GetConsoleCursorInfo(output, &cursor)) {
    std::fprintf(stderr, "console_probe: no console (error %lu)\n", GetLastError());
    return 1;
  }
  const SMALL_RECT& window = buffer.srWindow;
  std::printf("console in %04lx out %04lx cp %u/%u %dx%d window %d,%d-%d,%d attr %02x "
              "cursor %s %lu\n",
              input_mode, output_mode, GetConsoleCP(), GetConsoleOutputCP(), buffer.dwSize.X,
              buffer.dwSize.Y, window.Left, window.Top, window.Right, window.Bottom,
              buffer.wAttributes, cursor.bVisible ? "on" : "off", cursor.dwSize);
  std::fflush(stdout);
  return 0;
}

// The window shrinks before the buffer and grows after it: a window never
// reaches past its buffer.
int SetSize(HANDLE output, SHORT columns, SHORT rows) {
  const COORD size = {columns, rows};
  const SMALL_RECT window = {0, 0, static_cast<SHORT>(columns - 1), static_cast<SHORT>(rows - 1)};
  CONSOLE_SCREEN_BUFFER_INFO buffer;
  if (!GetConsoleScreenBufferInfo(output, &buffer)) return 1;
  SetConsoleWindowInfo(output, TRUE, &window);
  const bool sized = SetConsoleScreenBufferSize(output, size);
  SetConsoleWindowInfo(output, TRUE, &window);
  if (!sized) {
    std::fprintf(stderr, "console_probe: the size was refused (error %lu)\n", GetLastError());
    return 1;
  }
  return 0;
}

// Ctrl-C and Ctrl-Break reach every process of the console: this one stays.
BOOL WINAPI StayOnControl(DWORD) { return TRUE; }

// The rest of the command line after the first two words, as it was given.
const wchar_t* ProgramLine() {
  const wchar_t* line = GetCommandLineW();
  for (int word = 0; word < 2; ++word) {
    bool quoted = false;
    while (*line != L'\0' && (quoted || (*line != L' ' && *line != L'\t'))) {
      if (*line == L'"') quoted = !quoted;
      ++line;
    }
    while (*line == L' ' || *line == L'\t') ++line;
  }
  return line;
}

int Around(HANDLE input, HANDLE output) {
  if (SayState(input, output) != 0) return 1;
  SetConsoleCtrlHandler(StayOnControl, TRUE);
  std::wstring line = ProgramLine();
  STARTUPINFOW startup = {};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process = {};
  if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup,
                      &process)) {
    std::fprintf(stderr, "console_probe: the program did not start (error %lu)\n", GetLastError());
    return 1;
  }
  WaitForSingleObject(process.hProcess, INFINITE);
  DWORD status = 0;
  GetExitCodeProcess(process.hProcess, &status);
  std::printf("status %lu\n", status);
  std::fflush(stdout);
  // CONOUT$ anew: the screen buffer active now, which need not be the one before.
  CloseHandle(output);
  return SayState(input, OpenConsoleFile(L"CONOUT$"));
}

// Waits for the file to appear, for at most two minutes.
bool AwaitFile(const char* path) {
  for (int waited_ms = 0; waited_ms < 120000; waited_ms += 20) {
    if (GetFileAttributesA(path) != INVALID_FILE_ATTRIBUTES) return true;
    Sleep(20);
  }
  std::fprintf(stderr, "console_probe: no %s\n", path);
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  // The screen buffer active once the file is there, not the one active at the start.
  if (argc == 5 && std::strcmp(argv[1], "size") == 0 && !AwaitFile(argv[4])) return 1;
  const HANDLE input = OpenConsoleFile(L"CONIN$");
  const HANDLE output = OpenConsoleFile(L"CONOUT$");
  if (argc == 2 && std::strcmp(argv[1], "state") == 0) return SayState(input, output);
  if ((argc == 4 || argc == 5) && std::strcmp(argv[1], "size") == 0) {
    return SetSize(output, static_cast<SHORT>(std::atoi(argv[2])),
                   static_cast<SHORT>(std::atoi(argv[3])));
  }
  if (argc >= 3 && std::strcmp(argv[1], "around") == 0) return Around(input, output);
  std::fprintf(stderr, "usage: console_probe state | size COLUMNS ROWS [FILE] | around PROGRAM...\n");
  return 2;
}
