/* A host over its whole life: it cancels a thread inside a call, converts
 * from its exit handlers, and forks while its threads convert. Whatever it
 * does, every call returns its result and writes its files whole, and no
 * process of the host ends or waits for ever because of a call.
 *
 *   life_host cancel <library> <network> <tag> <work dir>
 *     A thread cancelled (deferred, the default) before its call, and 20 ms
 *     and a third and two thirds of a conversion's time (up to 400 ms) into
 *     one: the call returns its result, the thread ends at its next
 *     cancellation point after it, the output and its backup are whole, and
 *     a later call converts.
 *   life_host exit-call <library> <network> <tag> <work dir> <runs>
 *     A host whose exit handler, registered before the library is loaded,
 *     converts: once in each of <runs> host processes.
 *   life_host exit-pool <library> <network> <tag> <work dir> <runs>
 *     A host whose exit handler joins two workers that are inside calls when
 *     main returns, once each has made two more calls (a global thread
 *     pool's destructor finishing its queue).
 *   life_host fork-busy <library> <network> <tag> <work dir> <forks> [input]
 *     Three threads keep converting while the main thread forks <forks>
 *     children, one at a time, each converting once (the network, or the
 *     input given) under a 5 s alarm. Run
 *     with the timing shim preloaded (lock_pause_shim.c), which holds each
 *     lock the library takes a moment, as a preempted thread would.
 *   life_host fork-waiting <library> <network> <tag> <work dir> <limit MB> [input]
 *     Under a limit of the address space two threads convert at once, so
 *     that one waits for room while the other converts; children forked
 *     meanwhile each make two calls at once (of the network, or the input
 *     given) under a 30 s alarm, with room for one of them at a time.
 *   life_host fork-first <library> <network> <tag> <work dir> <hosts> [input]
 *     <hosts> fresh host processes, each making its first calls on four
 *     threads while its main thread forks children that convert (the
 *     network, or the input given) under a 5 s alarm.
 *   life_host signals <library> <network> <tag> <work dir> <seconds>
 *     Four threads keep converting while the main thread sleeps, and a child
 *     process sends the host SIGUSR1 every 5 ms for <seconds> seconds: every
 *     signal runs its handler (installed without SA_RESTART, as Python
 *     installs its own) on a thread the host made, and every call converts.
 *
 * Exit code 0 when all holds; what failed goes to the standard error. */
#define _GNU_SOURCE
#include <errno.h>
#include <link.h>
#include <pthread.h>
#include <signal.h>
#include <stdint.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include "host_support.h"

static TConvert g_convert;
static const char *g_library, *g_network, *g_tag, *g_work, *g_childInput;

static void PauseMs(long ms) {
  struct timespec t = {ms / 1000, (ms % 1000) * 1000000L};
  while (nanosleep(&t, &t) != 0 && errno == EINTR) {
  }
}

static int Fail(const char* what, const char* detail) {
  fprintf(stderr, "%s: %s\n", what, detail);
  return 1;
}

/* 1 when the file in the work directory is the lone conversion's but for its
 * network record. */
static int Whole(const char* name) {
  char path[4096], lone[4096];
  JoinPath(g_work, name, path, sizeof path);
  JoinPath(g_work, "lone.out", lone, sizeof lone);
  return SameSave(path, lone);
}

static int Load(void) {
  g_convert = LoadConvert(g_library);
  return g_convert != NULL;
}

static int ConvertTo(const char* name) { return g_convert(g_network, g_work, name, g_tag); }

/* Waits for a child; 0 when it exited with 0. A child that a signal ended
 * (its alarm: it waited for ever) or that failed is told. */
static int Reaped(pid_t child, const char* what) {
  int status = 0;
  while (waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) return Fail(what, "cannot wait for the child");
  }
  if (WIFSIGNALED(status)) {
    fprintf(stderr, "%s: child %d ended by signal %d%s\n", what, (int)child, WTERMSIG(status),
            WTERMSIG(status) == SIGALRM ? " (it still waited at its alarm)" : "");
    return 1;
  }
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    fprintf(stderr, "%s: child %d exited with %d\n", what, (int)child, WEXITSTATUS(status));
    return 1;
  }
  return 0;
}

/* ---- cancel ---- */

struct TCancelled {
  const char* Out;
  volatile int Go;
  volatile int Sent;
  volatile int Returned;
  volatile int Reached;
  int Result;
};

/* Between the start signal and the call, and between the call and the
 * cancellation point after it, the thread passes no cancellation point: the
 * cancel, sent before the call or inside it, acts at that point. */
static void* CancelledBody(void* arg) {
  struct TCancelled* c = arg;
  while (!c->Go) {
  }
  c->Result = ConvertTo(c->Out);
  c->Returned = 1;
  while (!c->Sent) {
  }
  pthread_testcancel();
  c->Reached = 1;
  return NULL;
}

static long MsSince(const struct timespec* start) {
  struct timespec now;
  clock_gettime(CLOCK_MONOTONIC, &now);
  return (now.tv_sec - start->tv_sec) * 1000L + (now.tv_nsec - start->tv_nsec) / 1000000L;
}

static int CancelCase(long delayMs) {
  char what[64], backup[64];
  snprintf(what, sizeof what, delayMs < 0 ? "cancel before the call" : "cancel %ld ms into the call", delayMs);
  /* An earlier output, which the cancelled call's save makes the backup. */
  if (ConvertTo("cancelled.out") != 0) return Fail(what, "the earlier conversion failed");
  struct TCancelled c = {"cancelled.out", 0, 0, 0, 0, -1};
  pthread_t thread;
  if (pthread_create(&thread, NULL, CancelledBody, &c) != 0) return Fail(what, "no thread");
  if (delayMs < 0) {
    pthread_cancel(thread);
    c.Go = 1;
  } else {
    c.Go = 1;
    PauseMs(delayMs);
    if (c.Returned) fprintf(stderr, "%s: the call had returned before the cancel\n", what);
    pthread_cancel(thread);
  }
  c.Sent = 1;
  void* ended = NULL;
  pthread_join(thread, &ended);
  int failed = 0;
  if (ended != PTHREAD_CANCELED) failed |= Fail(what, "the thread was not cancelled");
  if (!c.Returned || c.Result != 0) {
    fprintf(stderr, "%s: the call returned %d\n", what, c.Result);
    failed = 1;
  }
  if (c.Reached) failed |= Fail(what, "the thread went on past a cancellation point after the call");
  snprintf(backup, sizeof backup, "cancelled.~%cnf", g_tag[0] == 'D' ? 'd' : 'k');
  if (!Whole("cancelled.out")) failed |= Fail(what, "the output is not whole");
  if (!Whole(backup)) failed |= Fail(what, "the backup is not whole");
  if (ConvertTo("later.out") != 0 || !Whole("later.out")) failed |= Fail(what, "a later call did not convert");
  return failed;
}

/* Cancels before the call, 20 ms into it, and at a third and two thirds of
 * the time the lone conversion took (up to 400 ms). */
static int Cancel(void) {
  if (!Load()) return Fail("cancel", "cannot load the library");
  struct timespec start;
  clock_gettime(CLOCK_MONOTONIC, &start);
  if (ConvertTo("lone.out") != 0) return Fail("cancel", "the lone conversion failed");
  const long took = MsSince(&start);
  long delays[] = {-1, 20, took / 3, 2 * took / 3};
  int failed = 0;
  for (size_t i = 0; i < sizeof delays / sizeof delays[0]; ++i) {
    if (delays[i] > 400) delays[i] = 400;
    if (i < 2 || delays[i] > 20) failed |= CancelCase(delays[i]);
  }
  return failed;
}

/* ---- exit ---- */

enum { kPoolWorkers = 2, kPoolCalls = 200 };
static pthread_t g_workers[kPoolWorkers];
static volatile int g_stop;
static int g_workerFailed[kPoolWorkers];

static void ConvertAtExit(void) {
  if (ConvertTo("atexit.out") != 0) _exit(Fail("exit-call", "the call in the exit handler failed"));
  if (!Whole("atexit.out")) _exit(Fail("exit-call", "the output of the exit handler is not whole"));
}

static volatile int g_workerCalls[kPoolWorkers];

static void* Worker(void* arg) {
  const int w = (int)(intptr_t)arg;
  char name[32];
  snprintf(name, sizeof name, "pool%d.out", w);
  for (int k = 0; k < kPoolCalls && !g_stop; ++k) {
    if (ConvertTo(name) != 0) g_workerFailed[w] = 1;
    __atomic_add_fetch(&g_workerCalls[w], 1, __ATOMIC_SEQ_CST);
  }
  return NULL;
}

/* As a pool's destructor that finishes the work queued before it: each
 * worker makes two more calls, now after the library's static objects
 * would have been destroyed, before the pool stops and joins them. */
static void JoinPoolAtExit(void) {
  int before[kPoolWorkers];
  for (int w = 0; w < kPoolWorkers; ++w) before[w] = g_workerCalls[w];
  for (int w = 0; w < kPoolWorkers; ++w)
    while (g_workerCalls[w] < before[w] + 2 && g_workerCalls[w] < kPoolCalls) PauseMs(1);
  g_stop = 1;
  char name[32];
  for (int w = 0; w < kPoolWorkers; ++w) pthread_join(g_workers[w], NULL);
  for (int w = 0; w < kPoolWorkers; ++w) {
    snprintf(name, sizeof name, "pool%d.out", w);
    if (g_workerFailed[w]) _exit(Fail("exit-pool", "a worker's call failed"));
    if (!Whole(name)) _exit(Fail("exit-pool", "a worker wrote a file that is not whole"));
  }
}

/* One host process: the handler is registered first, as a static object's
 * destructor of the host's own would be, and runs after the library's. The
 * converting handler's host has converted before; the pool's workers make
 * the host's first calls. */
static void ExitRun(int pool, int run) {
  alarm(60);
  atexit(pool ? JoinPoolAtExit : ConvertAtExit);
  if (!Load()) _exit(Fail("exit", "cannot load the library"));
  if (pool) {
    for (int w = 0; w < kPoolWorkers; ++w) pthread_create(&g_workers[w], NULL, Worker, (void*)(intptr_t)w);
    /* main returns while the workers are inside calls */
    PauseMs(20 + 7 * (run % 10));
  } else if (ConvertTo("before.out") != 0) {
    _exit(Fail("exit-call", "the conversion before the exit failed"));
  }
  exit(0);
}

static int Exit(int pool, int runs) {
  const char* what = pool ? "exit-pool" : "exit-call";
  fflush(NULL);
  pid_t child = fork();
  if (child < 0) return Fail(what, "cannot fork");
  if (child == 0) _exit(!Load() || ConvertTo("lone.out") != 0);
  if (Reaped(child, what) != 0) return Fail(what, "the lone conversion failed");
  int failed = 0;
  for (int run = 0; run < runs; ++run) {
    child = fork();
    if (child < 0) return Fail(what, "cannot fork");
    if (child == 0) ExitRun(pool, run);
    failed |= Reaped(child, what);
  }
  return failed;
}

/* ---- fork ---- */

/* The address range of the library's code, for the timing shim. */
struct TRange {
  uintptr_t Base, Low, High;
};

static int FindRange(struct dl_phdr_info* info, size_t size, void* arg) {
  (void)size;
  struct TRange* r = arg;
  if (info->dlpi_addr != r->Base) return 0;
  for (int i = 0; i < info->dlpi_phnum; ++i) {
    const ElfW(Phdr)* ph = &info->dlpi_phdr[i];
    if (ph->p_type != PT_LOAD) continue;
    const uintptr_t lo = info->dlpi_addr + ph->p_vaddr, hi = lo + ph->p_memsz;
    if (r->Low == 0 || lo < r->Low) r->Low = lo;
    if (hi > r->High) r->High = hi;
  }
  return 1;
}

/* Tells a preloaded timing shim to hold the locks that the library's code
 * takes; nothing without one. */
static void WatchLibraryLocks(void) {
  void (*watch)(uintptr_t, uintptr_t) = NULL;
  void* symbol = dlsym(RTLD_DEFAULT, "lock_pause_watch");
  if (symbol == NULL) return;
  memcpy(&watch, &symbol, sizeof watch);
  Dl_info info;
  void* convert = NULL;
  memcpy(&convert, &g_convert, sizeof convert);
  if (dladdr(convert, &info) == 0) return;
  struct TRange range = {(uintptr_t)info.dli_fbase, 0, 0};
  dl_iterate_phdr(FindRange, &range);
  if (range.High > range.Low) watch(range.Low, range.High);
}

enum { kBusyThreads = 3 };
static volatile int g_busy;

static void* Busy(void* arg) {
  char name[32];
  snprintf(name, sizeof name, "busy%d.out", (int)(intptr_t)arg);
  while (g_busy) ConvertTo(name);
  return NULL;
}

/* A child converts the child's input once, or twice at once, under an
 * alarm, and exits; what it wrote goes again. */
static void* ChildCall(void* arg) {
  char name[48], path[4096];
  snprintf(name, sizeof name, "child%d-%d.out", (int)getpid(), (int)(intptr_t)arg);
  const int result = g_convert(g_childInput, g_work, name, g_tag);
  JoinPath(g_work, name, path, sizeof path);
  unlink(path);
  return (void*)(intptr_t)result;
}

static void ChildConverts(int calls, unsigned alarmSeconds) {
  alarm(alarmSeconds);
  pthread_t threads[2];
  int started = 0, failed = 0;
  for (int k = 1; k < calls; ++k)
    if (pthread_create(&threads[started], NULL, ChildCall, (void*)(intptr_t)k) == 0) ++started;
  failed |= ChildCall((void*)(intptr_t)0) != NULL;
  for (int k = 0; k < started; ++k) {
    void* result = NULL;
    pthread_join(threads[k], &result);
    failed |= result != NULL;
  }
  _exit(failed);
}

static int ForkBusy(int forks) {
  if (!Load()) return Fail("fork-busy", "cannot load the library");
  WatchLibraryLocks();
  pthread_t threads[kBusyThreads];
  g_busy = 1;
  for (int t = 0; t < kBusyThreads; ++t) pthread_create(&threads[t], NULL, Busy, (void*)(intptr_t)t);
  int failed = 0;
  for (int k = 0; k < forks && !failed; ++k) {
    const pid_t child = fork();
    if (child < 0) {
      failed = Fail("fork-busy", "cannot fork");
      break;
    }
    if (child == 0) ChildConverts(1, 5);
    failed |= Reaped(child, "fork-busy");
  }
  g_busy = 0;
  for (int t = 0; t < kBusyThreads; ++t) pthread_join(threads[t], NULL);
  return failed;
}

static volatile int g_callsLeft;

static void* CallOnce(void* arg) {
  char name[32];
  snprintf(name, sizeof name, "first%d.out", (int)(intptr_t)arg);
  ConvertTo(name);
  __atomic_sub_fetch(&g_callsLeft, 1, __ATOMIC_SEQ_CST);
  return NULL;
}

/* The child's limit is this much above the parent's: room for one more model
 * of the network beside what the child has from its parent, not for two, so
 * that of its two calls at once one waits for the other too. */
enum { kChildRoomMb = 320 };

static int ForkWaiting(long limitMb) {
  const struct rlimit limit = {(rlim_t)limitMb << 20, (rlim_t)(limitMb + kChildRoomMb) << 20};
  if (setrlimit(RLIMIT_AS, &limit) != 0) return Fail("fork-waiting", "cannot set the limit");
  if (!Load()) return Fail("fork-waiting", "cannot load the library");
  int failed = 0;
  for (int round = 0; round < 2 && !failed; ++round) {
    pthread_t threads[2];
    g_callsLeft = 2;
    for (int t = 0; t < 2; ++t) pthread_create(&threads[t], NULL, CallOnce, (void*)(intptr_t)t);
    /* Children forked while one call waits for the other's room. */
    for (int k = 0; k < 2 && g_callsLeft > 0; ++k) {
      PauseMs(60 + 40 * round);
      const pid_t child = fork();
      if (child < 0) {
        failed = Fail("fork-waiting", "cannot fork");
        break;
      }
      if (child == 0) {
        const struct rlimit wider = {limit.rlim_max, limit.rlim_max};
        if (setrlimit(RLIMIT_AS, &wider) != 0) _exit(Fail("fork-waiting", "cannot widen the child's limit"));
        ChildConverts(2, 30);
      }
      failed |= Reaped(child, "fork-waiting");
    }
    for (int t = 0; t < 2; ++t) pthread_join(threads[t], NULL);
  }
  return failed;
}

enum { kFirstThreads = 4 };

/* One fresh host: its first calls on four threads, children forked all the
 * while. */
static void FirstCallsHost(void) {
  if (!Load()) _exit(Fail("fork-first", "cannot load the library"));
  pthread_t threads[kFirstThreads];
  g_callsLeft = kFirstThreads;
  for (int t = 0; t < kFirstThreads; ++t) pthread_create(&threads[t], NULL, CallOnce, (void*)(intptr_t)t);
  enum { kMostChildren = 48 };
  pid_t children[kMostChildren];
  int count = 0, failed = 0;
  while (g_callsLeft > 0 && count < kMostChildren) {
    const pid_t child = fork();
    if (child < 0) break;
    if (child == 0) ChildConverts(1, 5);
    children[count++] = child;
  }
  for (int t = 0; t < kFirstThreads; ++t) pthread_join(threads[t], NULL);
  for (int k = 0; k < count; ++k) failed |= Reaped(children[k], "fork-first");
  _exit(failed);
}

static int ForkFirst(int hosts) {
  int failed = 0;
  for (int h = 0; h < hosts; ++h) {
    fflush(NULL);
    const pid_t host = fork();
    if (host < 0) return Fail("fork-first", "cannot fork");
    if (host == 0) FirstCallsHost();
    failed |= Reaped(host, "fork-first");
  }
  return failed;
}

/* ---- signals ---- */

enum { kSignalThreads = 4 };
/* The kernel ids of the host's threads: the main thread and the converting
 * ones, each set before the signals start. */
static pid_t g_hostThreads[1 + kSignalThreads];
static volatile sig_atomic_t g_converting;
static int g_handled, g_elsewhere;
static int g_signalFailed[kSignalThreads];

static pid_t ThreadId(void) { return (pid_t)syscall(SYS_gettid); }

static void OnSignal(int sig) {
  (void)sig;
  const int saved = errno;
  const pid_t self = ThreadId();
  int host = 0;
  for (int k = 0; k <= kSignalThreads; ++k) host |= g_hostThreads[k] == self;
  __atomic_add_fetch(host ? &g_handled : &g_elsewhere, 1, __ATOMIC_SEQ_CST);
  errno = saved;
}

static void* SignalledConverter(void* arg) {
  const int t = (int)(intptr_t)arg;
  __atomic_store_n(&g_hostThreads[1 + t], ThreadId(), __ATOMIC_SEQ_CST);
  char name[32];
  snprintf(name, sizeof name, "signalled%d.out", t);
  while (g_converting) {
    if (ConvertTo(name) != 0 || !Whole(name)) g_signalFailed[t] = 1;
  }
  return NULL;
}

static int Signals(long seconds) {
  /* The sender is another process, which knows nothing of the host's
   * threads: the kernel picks the thread that takes each signal. It is
   * forked before the host has threads, and starts when told. */
  int go[2];
  if (pipe(go) != 0) return Fail("signals", "no pipe");
  const pid_t host = getpid();
  fflush(NULL);
  const pid_t sender = fork();
  if (sender < 0) return Fail("signals", "cannot fork");
  if (sender == 0) {
    char byte;
    close(go[1]);
    if (read(go[0], &byte, 1) != 1) _exit(0);
    struct timespec at;
    clock_gettime(CLOCK_MONOTONIC, &at);
    for (long k = 0; k < seconds * 200; ++k) {
      at.tv_nsec += 5000000L;
      if (at.tv_nsec >= 1000000000L) {
        at.tv_nsec -= 1000000000L;
        ++at.tv_sec;
      }
      while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &at, NULL) == EINTR) {
      }
      if (kill(host, SIGUSR1) != 0) _exit(1);
    }
    _exit(0);
  }
  close(go[0]);
  if (!Load() || ConvertTo("lone.out") != 0) {
    close(go[1]);
    Reaped(sender, "signals");
    return Fail("signals", "the lone conversion failed");
  }
  struct sigaction action;
  memset(&action, 0, sizeof action);
  action.sa_handler = OnSignal;
  sigemptyset(&action.sa_mask);
  if (sigaction(SIGUSR1, &action, NULL) != 0) return Fail("signals", "cannot install the handler");
  g_hostThreads[0] = ThreadId();
  g_converting = 1;
  pthread_t threads[kSignalThreads];
  for (int t = 0; t < kSignalThreads; ++t)
    if (pthread_create(&threads[t], NULL, SignalledConverter, (void*)(intptr_t)t) != 0) return Fail("signals", "no thread");
  for (int t = 0; t < kSignalThreads; ++t)
    while (__atomic_load_n(&g_hostThreads[1 + t], __ATOMIC_SEQ_CST) == 0) PauseMs(1);
  if (write(go[1], "g", 1) != 1) return Fail("signals", "cannot start the sender");
  close(go[1]);
  /* The main thread sleeps while the signals come. */
  int failed = Reaped(sender, "signals");
  PauseMs(50);
  g_converting = 0;
  for (int t = 0; t < kSignalThreads; ++t) pthread_join(threads[t], NULL);
  const int handled = __atomic_load_n(&g_handled, __ATOMIC_SEQ_CST);
  const int elsewhere = __atomic_load_n(&g_elsewhere, __ATOMIC_SEQ_CST);
  fprintf(stderr, "signals: %ld sent, %d run on the host's threads, %d on other threads\n", seconds * 200, handled,
          elsewhere);
  if (elsewhere != 0) failed |= Fail("signals", "a signal ran on a thread the host did not make");
  if (handled == 0) failed |= Fail("signals", "no signal ran");
  for (int t = 0; t < kSignalThreads; ++t)
    if (g_signalFailed[t]) failed |= Fail("signals", "a call did not convert, or its output is not whole");
  return failed;
}

int main(int argc, char** argv) {
  if (argc < 6) {
    fprintf(stderr, "usage: %s cancel|exit-call|exit-pool|fork-busy|fork-waiting|fork-first|signals <library> <network> <tag> "
                    "<work dir> [count [child's input]]\n", argv[0]);
    return 64;
  }
  const char* mode = argv[1];
  g_library = argv[2];
  g_network = argv[3];
  g_tag = argv[4];
  g_work = argv[5];
  const long count = argc > 6 ? strtol(argv[6], NULL, 10) : 0;
  g_childInput = argc > 7 ? argv[7] : g_network;
  if (strcmp(mode, "cancel") == 0) return Cancel();
  if (strcmp(mode, "exit-call") == 0) return Exit(0, (int)count);
  if (strcmp(mode, "exit-pool") == 0) return Exit(1, (int)count);
  if (strcmp(mode, "fork-busy") == 0) return ForkBusy((int)count);
  if (strcmp(mode, "fork-waiting") == 0) return ForkWaiting(count);
  if (strcmp(mode, "fork-first") == 0) return ForkFirst((int)count);
  if (strcmp(mode, "signals") == 0) return Signals(count);
  fprintf(stderr, "unknown mode %s\n", mode);
  return 64;
}
