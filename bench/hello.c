/* The least a process can do: the yardstick for a program's start-up. */
#include <stdio.h>

int main(void) {
  puts("hello");
  return 0;
}
