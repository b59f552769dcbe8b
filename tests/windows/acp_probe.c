/* Prints the ANSI code page of the process (the code page the DLLs take as
 * "the system code page"). */
#include <stdio.h>
#include <windows.h>

int main(void) {
  printf("%u\n", GetACP());
  return 0;
}
