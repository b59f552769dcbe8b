/* A timing shim for the fork tests, preloaded into a host (LD_PRELOAD): a
 * lock taken by the code the host tells it to watch (lock_pause_watch, the
 * address range of a library's code) is held 300 us before the lock call
 * returns, as by a thread preempted right after taking it. A fork that the
 * library's fork handlers do not guard then finds such a lock held far more
 * often than it would on a quiet machine. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <pthread.h>
#include <stdint.h>
#include <string.h>
#include <time.h>

static volatile uintptr_t g_low, g_high;

void lock_pause_watch(uintptr_t low, uintptr_t high) {
  g_low = low;
  g_high = high;
}

int pthread_mutex_lock(pthread_mutex_t* mutex) {
  static int (*next)(pthread_mutex_t*);
  if (next == NULL) {
    void* symbol = dlsym(RTLD_NEXT, "pthread_mutex_lock");
    memcpy(&next, &symbol, sizeof next);
  }
  const int result = next(mutex);
  const uintptr_t from = (uintptr_t)__builtin_return_address(0);
  if (result == 0 && from >= g_low && from < g_high) {
    struct timespec pause = {0, 300000};
    nanosleep(&pause, NULL);
  }
  return result;
}
