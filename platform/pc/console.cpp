// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The console calls over the machine model.
#include "platform/pc/console.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "platform/run/number_format.h"
#include "platform/run/run.h"

namespace pc {

using aula::CurrentMachine;

void clrscr() {
  aula::Machine& machine = CurrentMachine();
  if (machine.mode == aula::ScreenMode::kText) {
    machine.text.Clear();
  } else {
    machine.graphics_console.Home();  // the picture stays until graphics starts again
  }
  aula::ShowIfDue();
}

void gotoxy(int column, int row) {
  CurrentMachine().text.MoveCursor(column, row);
  aula::ShowIfDue();
}

int getch() {
  aula::ShowNow();
  aula::TakeSnapshot();
  aula::Await(aula::Awaited::kKey);
  return CurrentMachine().keyboard.Take();
}

int kbhit() {
  aula::Machine& machine = CurrentMachine();
  aula::ShowIfDue();
  // A look at the display without waiting, taking in what it has received meanwhile.
  aula::Await(aula::Awaited::kKey, machine.clock.NowMs());
  if (!machine.keyboard.Pending(machine.clock.NowMs())) return 0;
  aula::TakeSnapshot();
  return 1;
}

void delay(unsigned milliseconds) {
  // The deadline comes first, so that showing the screen is part of the pause.
  int64_t until = CurrentMachine().clock.Later(milliseconds);
  aula::ShowNow();
  aula::Await(aula::Awaited::kClock, until);
}

void exit(int status) { aula::EndRun(status); }

// The conversions the programs use; a format outside them is a fault of the program.
[[noreturn]] static void UnsupportedFormat(const char* function, const char* format) {
  std::fprintf(stderr, "aula: %s format \"%s\" is not supported\n", function, format);
  std::abort();
}

int printf(const char* format, ...) {
  std::string out;
  va_list args;
  va_start(args, format);
  for (const char* p = format; *p != '\0'; ++p) {
    if (*p != '%') {
      out += *p;
      continue;
    }
    ++p;
    if (*p == 'l' && p[1] == 'e') ++p;
    char number[32];
    switch (*p) {
      case '%':
        out += '%';
        break;
      case 'e':
        out += aula::FormatE(va_arg(args, double));
        break;
      case 'd':
        std::snprintf(number, sizeof number, "%d", va_arg(args, int));
        out += number;
        break;
      case 'c':
        out += static_cast<char>(va_arg(args, int));
        break;
      case 's':
        out += va_arg(args, const char*);
        break;
      default:
        va_end(args);
        UnsupportedFormat("printf", format);
    }
  }
  va_end(args);
  aula::ConsoleWrite(out);
  return static_cast<int>(out.size());
}

int scanf(const char* format, double* value) {
  if (std::strcmp(format, "%lf") != 0 && std::strcmp(format, "%le") != 0) {
    UnsupportedFormat("scanf", format);
  }
  return aula::CurrentReader().ReadDouble(value);
}

int scanf(const char* format, short* value) {
  if (std::strcmp(format, "%d") != 0) UnsupportedFormat("scanf", format);
  return aula::CurrentReader().ReadShort(value);
}

}  // namespace pc
