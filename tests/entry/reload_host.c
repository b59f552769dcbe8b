/* A host that opens and closes the libraries again and again, each while
 * another library stays open (a plug-in host loading and unloading
 * converters): open the library, open the other, close the library, open it
 * again, close the other, and so on. Every open must succeed, however often,
 * and a conversion through the library must succeed at the end.
 *
 *   reload_host <library> <other library> <cycles> <input> <work dir> <tag>
 *
 * Exit code 0 when all holds; what failed goes to the standard error. */
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

typedef int (*TConvert)(const char*, const char*, const char*, const char*);

static void* Open(const char* path, long cycle) {
  void* lib = dlopen(path, RTLD_NOW | RTLD_LOCAL);
  if (lib == NULL) fprintf(stderr, "cycle %ld: %s\n", cycle, dlerror());
  return lib;
}

int main(int argc, char** argv) {
  if (argc != 7) {
    fprintf(stderr, "usage: %s <library> <other library> <cycles> <input> <work dir> <tag>\n", argv[0]);
    return 64;
  }
  const long cycles = atol(argv[3]);
  void* lib = Open(argv[1], 0);
  if (lib == NULL) return 1;
  for (long cycle = 1; cycle <= cycles; ++cycle) {
    void* other = Open(argv[2], cycle);
    if (other == NULL) return 1;
    dlclose(lib);
    lib = Open(argv[1], cycle);
    if (lib == NULL) return 1;
    dlclose(other);
  }
  void* symbol = dlsym(lib, "ConvertNetworkFile");
  TConvert convert = NULL;
  if (symbol != NULL) memcpy(&convert, &symbol, sizeof convert);
  if (convert == NULL) {
    fprintf(stderr, "no ConvertNetworkFile in %s\n", argv[1]);
    return 1;
  }
  const int result = convert(argv[4], argv[5], "reloaded.out", argv[6]);
  if (result != 0) {
    fprintf(stderr, "the conversion after %ld cycles gave %d\n", cycles, result);
    return 1;
  }
  dlclose(lib);
  return 0;
}
