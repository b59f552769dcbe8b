/* A host whose exit handler, registered before the DLL is loaded, converts
 * (a static object's destructor of the host's own, a global pool's): the
 * call after main has returned writes what a call before it wrote. The Linux
 * hosts do the same over many processes (tests/entry/life_host.c).
 *
 *   exit_host <library> <network> <tag> <work dir>
 *
 * Exit code 0 when all holds; what failed goes to the standard error. */
#include "../entry/host_support.h"

static TConvert g_convert;
static const char *g_network, *g_tag, *g_work;

static void ConvertAtExit(void) {
  char path[4096], lone[4096];
  JoinPath(g_work, "atexit.out", path, sizeof path);
  JoinPath(g_work, "lone.out", lone, sizeof lone);
  if (g_convert(g_network, g_work, "atexit.out", g_tag) != 0 || !SameSave(path, lone)) {
    fprintf(stderr, "the call in the exit handler failed or wrote another file\n");
    fflush(stderr);
    _exit(1);
  }
}

int main(int argc, char** argv) {
  if (argc != 5) {
    fprintf(stderr, "usage: %s <library> <network> <tag> <work dir>\n", argv[0]);
    return 64;
  }
  atexit(ConvertAtExit);
  g_network = argv[2];
  g_tag = argv[3];
  g_work = argv[4];
  g_convert = LoadConvert(argv[1]);
  if (g_convert == NULL || g_convert(g_network, g_work, "lone.out", g_tag) != 0) {
    fprintf(stderr, "cannot load %s or convert with it\n", argv[1]);
    fflush(stderr);
    _exit(1);
  }
  return 0;
}
