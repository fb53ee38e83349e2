// SPDX-FileCopyrightText: 2026 The aula developers
// SPDX-License-Identifier: GPL-3.0-or-later

/* The least a process can do: the yardstick for a program's start-up. */
#include <stdio.h>

int main(void) {
  puts("hello");
  return 0;
}
