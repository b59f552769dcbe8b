/* A C program that uses the Ketmar DLL through include/norvath.h and its
 * import library: an unknown target tag gives 3. */
#include <stdio.h>

#include "norvath.h"

int main(void) {
  const int result = ConvertNetworkFile("missing.knf", "out", "net.knf", "X");
  if (result != 3) {
    fprintf(stderr, "ConvertNetworkFile gave %d, expected 3\n", result);
    return 1;
  }
  return 0;
}
