/* A host whose standard output is made as hosts in other runtimes make
 * theirs, mostly a pipe, calls the library on files that are no network
 * (each call prints a message block):
 *
 *   broken-default, broken-ignored, broken-blocked, broken-pending
 *     the pipe's reader has gone; SIGPIPE at its default, ignored, blocked,
 *     blocked with one pending. Two calls return 1 and the host lives on,
 *     with its SIGPIPE mask and pending signal as before. The first call
 *     leaves stdout's error flag as it was; a line of the host's own left in
 *     stdout's buffer before the second call fails as the host's own flush
 *     would fail it, with the error flag set.
 *   host-error-full, host-error-file
 *     the same for a line the host left in the buffer of a stdout that is
 *     /dev/full, or a file that may grow no more (a limit of the file size,
 *     SIGXFSZ ignored): the flag is set after the call, as the host's own
 *     flush would leave it.
 *   host-buffer-slow, host-buffer-stalled
 *     stdout has a buffer of 1 MB holding 200 KB of the host's when a call
 *     writes its block; stdout a non-blocking pipe read slowly, or a
 *     blocking pipe nobody reads until the call has returned. Slow: the
 *     host's bytes all arrive once, before the whole block. Stalled: the
 *     call returns within the bound and a little, and the host's bytes all
 *     arrive once, in order, the rest of them by the host's own flush.
 *   nonblocking, interrupted (and -host-lines, -stalled, -slow,
 *   -slow-stalled)
 *     a call with a block of 3,001 lines, then one of 3 lines, the pipe read
 *     300 ms late: descriptor 1 non-blocking, or blocking while a SIGALRM
 *     handler installed without SA_RESTART runs every 50 ms. The pipe must
 *     carry both blocks whole and in order, as the calls write them to a
 *     file; with -host-lines the host prints a line through stdout before,
 *     between and after the calls, and each keeps its place; with -stalled
 *     nothing is read until the first call has returned, which must have
 *     written its block up to a whole line, the second block following on a
 *     line of its own. With -slow the reader takes 1 KB every 100 ms while
 *     the first call writes, which takes longer than the bound in all but
 *     never as long without progress: both blocks arrive whole; with
 *     -slow-stalled it does so for a second and then takes nothing until
 *     the first call has returned, which must have cut its block after a
 *     whole line.
 *   memory-stream
 *     stdout is a stream in memory, which has no descriptor: it gets the
 *     block as a file does.
 *   wide
 *     stdout is a file and wide-oriented (the host printed through wprintf):
 *     the block follows the host's wide line and precedes the next one.
 *   held-lock
 *     a host thread holds stdout's lock (flockfile) for 500 ms: a call with
 *     a message returns only once the lock is let go, its block after the
 *     thread's line.
 *   cancelled
 *     a host thread's call waits for room for its long block in the pipe
 *     nobody reads yet when the host cancels the thread, and then the pipe
 *     is read: the call still returns its result, its block whole, and the
 *     cancellation ends the thread after it.
 *
 *   stdout_host <library> <version tag> <work dir> <case>
 *
 * Exit code 0 when all holds; what failed goes to the standard error. */
#define _GNU_SOURCE
#include <errno.h>
#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <stdio.h>
#include <stdio_ext.h>
#include <stdlib.h>
#include <string.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/time.h>
#include <time.h>
#include <unistd.h>
#include <wchar.h>

#include "host_support.h"


enum { kLongLines = 3000, kShortLines = 2, kLateMilliseconds = 300 };

static TConvert g_convert;
static const char *g_tag, *g_work;
static char g_long[4096], g_short[4096];
static int g_failed;

static void Fail(const char* what) {
  fprintf(stderr, "%s\n", what);
  g_failed = 1;
}

static void Pause(long milliseconds) {
  struct timespec pause = {milliseconds / 1000, milliseconds % 1000 * 1000000L};
  while (nanosleep(&pause, &pause) != 0 && errno == EINTR) {
  }
}

/* A file of the version's header and `lines` lines the load does not know,
 * each an error of its own. */
static void WriteInput(char* path, const char* name, int lines) {
  snprintf(path, 4096, "%s/%s", g_work, name);
  FILE* f = fopen(path, "wb");
  if (f == NULL) {
    perror(path);
    exit(1);
  }
  fprintf(f, "%s\nNETWORK\n", g_tag);
  for (int i = 0; i < lines; ++i) fputs("unknown\n", f);
  fclose(f);
}

static int Call(const char* input) { return g_convert(input, g_work, "refused.out", g_tag); }

/* Bytes read from a descriptor to its end. */
typedef struct {
  char* Bytes;
  size_t Size;
} TText;

static void Append(TText* text, const char* bytes, size_t size) {
  text->Bytes = realloc(text->Bytes, text->Size + size + 1);
  if (text->Bytes == NULL) exit(1);
  memcpy(text->Bytes + text->Size, bytes, size);
  text->Size += size;
  text->Bytes[text->Size] = '\0';
}

static void ReadToEnd(int fd, TText* text) {
  char buf[65536];
  for (;;) {
    const ssize_t got = read(fd, buf, sizeof buf);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    Append(text, buf, (size_t)got);
  }
}

static size_t CountLines(const char* bytes, size_t size) {
  size_t lines = 0;
  for (size_t i = 0; i < size; ++i) lines += bytes[i] == '\n';
  return lines;
}

/* Each call's block as the library writes it to a file. */
static void Reference(const char* input, TText* block) {
  char path[4096];
  snprintf(path, sizeof path, "%s/reference.txt", g_work);
  fflush(stdout);
  const int saved = dup(1);
  const int fd = open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  dup2(fd, 1);
  close(fd);
  if (Call(input) != 1) Fail("a reference call did not return 1");
  dup2(saved, 1);
  close(saved);
  const int in = open(path, O_RDONLY | O_CLOEXEC);
  ReadToEnd(in, block);
  close(in);
}

/* ---- A reader that has gone ---- */

static int SigPipePending(void) {
  sigset_t pending;
  sigpending(&pending);
  return sigismember(&pending, SIGPIPE) == 1;
}

static int SigPipeBlocked(void) {
  sigset_t mask;
  pthread_sigmask(SIG_BLOCK, NULL, &mask);
  return sigismember(&mask, SIGPIPE) == 1;
}

/* Two calls, each with a block, to a stdout that refuses every write, a line
 * of the host's own left in stdout's buffer between them: the first block's
 * own write leaves the error flag clear, the host's line fails and sets it,
 * as the host's own flush would. What the calls gave is told once Restore
 * (if any) has undone what refuses the writes. */
static void CallsAroundAHostLine(void (*Restore)(void)) {
  const int first = Call(g_short), errorAfterFirst = ferror(stdout);
  fputs("a line of the host's own\n", stdout);
  const int second = Call(g_short), errorAfterSecond = ferror(stdout);
  if (Restore != NULL) Restore();
  if (first != 1) Fail("the first call did not return 1");
  if (errorAfterFirst) Fail("the block's own write set the error flag of stdout");
  if (second != 1) Fail("the second call did not return 1");
  if (!errorAfterSecond) Fail("the host's line failed, but the error flag of stdout is not set");
}

static void Broken(const char* mode) {
  const int blocked = strcmp(mode, "blocked") == 0 || strcmp(mode, "pending") == 0;
  const int pending = strcmp(mode, "pending") == 0;
  signal(SIGPIPE, strcmp(mode, "ignored") == 0 ? SIG_IGN : SIG_DFL);
  if (blocked) {
    sigset_t pipeSignal;
    sigemptyset(&pipeSignal);
    sigaddset(&pipeSignal, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipeSignal, NULL);
  }
  if (pending) pthread_kill(pthread_self(), SIGPIPE);

  int ends[2];
  if (pipe2(ends, O_CLOEXEC) != 0) exit(1);
  dup2(ends[1], 1);
  close(ends[1]);
  close(ends[0]);

  CallsAroundAHostLine(NULL);
  if (SigPipeBlocked() != blocked) Fail("the thread's SIGPIPE mask changed");
  if (SigPipePending() != pending) Fail(pending ? "the pending SIGPIPE is gone" : "a SIGPIPE is left pending");
}

/* ---- The host's line refused by stdout ---- */

/* The limit of the file size lifted: it would refuse the standard error
 * too, where that is a file. */
static void AnyFileSize(void) {
  const struct rlimit any = {RLIM_INFINITY, RLIM_INFINITY};
  setrlimit(RLIMIT_FSIZE, &any);
}

static void HostError(const char* kind) {
  fflush(stdout);
  if (strcmp(kind, "full") == 0) {
    const int fd = open("/dev/full", O_WRONLY | O_CLOEXEC);
    if (fd < 0) {
      perror("/dev/full");
      exit(1);
    }
    dup2(fd, 1);
    close(fd);
  } else {
    char path[4096];
    snprintf(path, sizeof path, "%s/limited.txt", g_work);
    const int fd = open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    dup2(fd, 1);
    close(fd);
    signal(SIGXFSZ, SIG_IGN);
    const struct rlimit none = {0, RLIM_INFINITY};
    setrlimit(RLIMIT_FSIZE, &none);
  }
  CallsAroundAHostLine(strcmp(kind, "full") == 0 ? NULL : AnyFileSize);
}

/* ---- A stream without a descriptor ---- */

/* The host's stdout made a stream in memory takes the block as a file does. */
static void MemoryStream(void) {
  TText block = {NULL, 0};
  Reference(g_short, &block);
  char* bytes = NULL;
  size_t size = 0;
  FILE* const own = stdout;
  stdout = open_memstream(&bytes, &size);
  if (stdout == NULL) exit(1);
  if (Call(g_short) != 1) Fail("the call did not return 1");
  fclose(stdout);
  stdout = own;
  if (size != block.Size || memcmp(bytes, block.Bytes, size) != 0) Fail("the stream in memory did not get the block");
  free(bytes);
  free(block.Bytes);
}

/* ---- The host's stream as it made it ---- */

/* A file's bytes. */
static void ReadBack(const char* path, TText* text) {
  const int in = open(path, O_RDONLY | O_CLOEXEC);
  ReadToEnd(in, text);
  close(in);
}

/* stdout made a file of the work directory, then given back; the file must
 * hold the host's lines with the reference block between them. */
static char g_file[4096];
static int g_saved = -1;
static TText g_block;

static void ToFile(const char* name) {
  Reference(g_short, &g_block);
  snprintf(g_file, sizeof g_file, "%s/%s", g_work, name);
  fflush(stdout);
  g_saved = dup(1);
  const int fd = open(g_file, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  dup2(fd, 1);
  close(fd);
}

static void BackAndExpect(const char* before, const char* after) {
  fflush(stdout);
  dup2(g_saved, 1);
  close(g_saved);
  TText got = {NULL, 0}, expected = {NULL, 0};
  ReadBack(g_file, &got);
  Append(&expected, before, strlen(before));
  Append(&expected, g_block.Bytes, g_block.Size);
  Append(&expected, after, strlen(after));
  if (got.Size != expected.Size || memcmp(got.Bytes, expected.Bytes, got.Size) != 0)
    Fail("standard output does not hold the host's lines with the block between them");
  free(got.Bytes);
  free(expected.Bytes);
  free(g_block.Bytes);
}

static void Wide(void) {
  ToFile("wide.txt");
  if (fwide(stdout, 1) <= 0) Fail("stdout cannot be made wide-oriented");
  wprintf(L"before\n");
  if (Call(g_short) != 1) Fail("the call did not return 1");
  wprintf(L"after\n");
  BackAndExpect("before\n", "after\n");
}

static long long NowMilliseconds(void) {
  struct timespec now;
  clock_gettime(CLOCK_MONOTONIC, &now);
  return (long long)now.tv_sec * 1000 + now.tv_nsec / 1000000;
}

static void* HoldStreamLock(void* held) {
  flockfile(stdout);
  *(volatile int*)held = 1;
  Pause(500);
  fputs_unlocked("held\n", stdout);
  funlockfile(stdout);
  return NULL;
}

static void HeldLock(void) {
  ToFile("held.txt");
  volatile int held = 0;
  pthread_t holder;
  if (pthread_create(&holder, NULL, HoldStreamLock, (void*)&held) != 0) exit(1);
  while (!held) Pause(1);
  const long long start = NowMilliseconds();
  if (Call(g_short) != 1) Fail("the call did not return 1");
  const long long took = NowMilliseconds() - start;
  pthread_join(holder, NULL);
  if (took < 400) Fail("the call returned while the host held stdout's lock");
  BackAndExpect("held\n", "");
}

/* ---- A pipe read late ---- */

static pthread_mutex_t g_lock = PTHREAD_MUTEX_INITIALIZER;
static int g_readFrom, g_go;
static TText g_read;

/* How the reader reads until Go: not at all for a while (late), not at all
 * (stalled), a little at a time (slow: g_slowBytes every g_slowPause ms), or
 * so for ten times, then not at all (slow-stalled); after that to the end. */
typedef enum { kReadLate, kReadStalled, kReadSlow, kReadSlowStalled } TReading;
static size_t g_slowBytes = 1024;
static long g_slowPause = 100;

static int Going(void) {
  pthread_mutex_lock(&g_lock);
  const int go = g_go;
  pthread_mutex_unlock(&g_lock);
  return go;
}

static void* Reader(void* reading) {
  const TReading how = (TReading)(long)reading;
  if (how == kReadLate) Pause(kLateMilliseconds);
  if (how == kReadSlow || how == kReadSlowStalled) {
    char buf[65536];
    for (int step = 0; !Going() && (how == kReadSlow || step < 10); ++step, Pause(g_slowPause)) {
      const ssize_t got = read(g_readFrom, buf, g_slowBytes < sizeof buf ? g_slowBytes : sizeof buf);
      if (got > 0) Append(&g_read, buf, (size_t)got);
    }
  }
  if (how != kReadLate)
    while (!Going()) Pause(5);
  ReadToEnd(g_readFrom, &g_read);
  return NULL;
}

static void Go(void) {
  pthread_mutex_lock(&g_lock);
  g_go = 1;
  pthread_mutex_unlock(&g_lock);
}

/* A pipe made descriptor 1, its read end g_readFrom; the earlier descriptor
 * 1, to be put back. */
static int PipeAsStdout(void) {
  int ends[2];
  if (pipe2(ends, O_CLOEXEC) != 0) exit(1);
  fflush(stdout);
  const int saved = dup(1);
  dup2(ends[1], 1);
  close(ends[1]);
  g_readFrom = ends[0];
  return saved;
}

static void OnAlarm(int signal) { (void)signal; }

static void Alarms(long milliseconds) {
  const struct itimerval every = {{0, milliseconds * 1000}, {0, milliseconds * 1000}};
  setitimer(ITIMER_REAL, &every, NULL);
}

static volatile int g_cancelledResult = -1;

static void* CancelledCall(void* unused) {
  (void)unused;
  g_cancelledResult = Call(g_long);
  pthread_testcancel();
  return NULL;
}

/* The pipe becomes descriptor 1 and its reader a thread of its own, which
 * takes no SIGALRM; after the calls the pipe's end goes and the reader has
 * read everything. */
static void Late(const char* mode) {
  const int interrupted = strncmp(mode, "interrupted", 11) == 0;
  const int hostLines = strstr(mode, "-host-lines") != NULL;
  const int stalled = strstr(mode, "-stalled") != NULL;
  const int slow = strstr(mode, "-slow") != NULL;
  const int cancelled = strcmp(mode, "cancelled") == 0;
  TText first = {NULL, 0}, second = {NULL, 0};
  Reference(g_long, &first);
  Reference(g_short, &second);
  if (CountLines(first.Bytes, first.Size) != kLongLines + 1 || first.Size <= 65536)
    Fail("the long block is not one of 3,001 lines larger than a pipe");
  if (CountLines(second.Bytes, second.Size) != kShortLines + 1) Fail("the short block is not one of 3 lines");

  const int saved = PipeAsStdout();
  if (!interrupted && !cancelled) fcntl(1, F_SETFL, fcntl(1, F_GETFL) | O_NONBLOCK);

  sigset_t alarm, old;
  sigemptyset(&alarm);
  sigaddset(&alarm, SIGALRM);
  pthread_sigmask(SIG_BLOCK, &alarm, &old);
  pthread_t reader;
  const TReading reading = slow ? (stalled ? kReadSlowStalled : kReadSlow)
                                 : (stalled || cancelled ? kReadStalled : kReadLate);
  pthread_create(&reader, NULL, Reader, (void*)(long)reading);
  pthread_sigmask(SIG_SETMASK, &old, NULL);
  if (interrupted) {
    struct sigaction onAlarm;
    memset(&onAlarm, 0, sizeof onAlarm);
    onAlarm.sa_handler = OnAlarm;
    sigaction(SIGALRM, &onAlarm, NULL);
    Alarms(50);
  }

  static const char* const kHostLines[] = {"the host's first line\n", "the host's second line\n",
                                           "the host's third line\n"};
  if (cancelled) {
    pthread_t caller;
    void* end = NULL;
    pthread_create(&caller, NULL, CancelledCall, NULL);
    /* The block is under way once the pipe holds all but a page of it. */
    int held = 0;
    for (int waited = 0; waited < 10000 && ioctl(g_readFrom, FIONREAD, &held) == 0 && held < 60000; waited += 5)
      Pause(5);
    pthread_cancel(caller);
    Go();
    pthread_join(caller, &end);
    if (end != PTHREAD_CANCELED) Fail("the cancellation did not end the thread");
    if (g_cancelledResult != 1) Fail("the cancelled thread's call did not return 1");
  } else {
    if (hostLines) fputs(kHostLines[0], stdout);
    if (Call(g_long) != 1) Fail("the first call did not return 1");
    Go();
    if (hostLines) fputs(kHostLines[1], stdout);
    if (Call(g_short) != 1) Fail("the second call did not return 1");
    if (hostLines) fputs(kHostLines[2], stdout);
  }
  fflush(stdout);
  Alarms(0);
  dup2(saved, 1);
  close(saved);
  pthread_join(reader, NULL);

  TText expected = {NULL, 0};
  Append(&expected, "", 0);
  if (hostLines) Append(&expected, kHostLines[0], strlen(kHostLines[0]));
  Append(&expected, first.Bytes, first.Size);
  if (hostLines) Append(&expected, kHostLines[1], strlen(kHostLines[1]));
  if (!cancelled) Append(&expected, second.Bytes, second.Size);
  if (hostLines) Append(&expected, kHostLines[2], strlen(kHostLines[2]));
  const size_t lines = CountLines(g_read.Bytes, g_read.Size);
  if (stalled) {
    /* The first block up to a whole line of it, then the second. */
    const size_t cut = g_read.Size >= second.Size ? g_read.Size - second.Size : 0;
    if (g_read.Size < second.Size || memcmp(g_read.Bytes + cut, second.Bytes, second.Size) != 0 || cut == 0 ||
        cut >= first.Size || memcmp(g_read.Bytes, first.Bytes, cut) != 0 || first.Bytes[cut - 1] != '\n') {
      fprintf(stderr, "%lu lines arrived, not the first block cut after a whole line and the second whole\n",
              (unsigned long)lines);
      g_failed = 1;
    }
  } else if (g_read.Size != expected.Size || memcmp(g_read.Bytes, expected.Bytes, expected.Size) != 0) {
    size_t at = 0;
    while (at < g_read.Size && at < expected.Size && g_read.Bytes[at] == expected.Bytes[at]) ++at;
    fprintf(stderr, "%lu of %lu lines arrived, the first difference at byte %lu\n", (unsigned long)lines,
            (unsigned long)CountLines(expected.Bytes, expected.Size), (unsigned long)at);
    g_failed = 1;
  }
  free(first.Bytes);
  free(second.Bytes);
  free(expected.Bytes);
  free(g_read.Bytes);
}

/* ---- The host's own buffer ---- */

enum { kHostBufferBytes = 1 << 20, kHostBytes = 200 * 1024, kBoundMilliseconds = 3000 };

static volatile int g_bufferCallResult = -1;

static void* BufferCall(void* unused) {
  (void)unused;
  g_bufferCallResult = Call(g_short);
  return NULL;
}

static void HostBuffer(const char* kind) {
  const int stalled = strcmp(kind, "stalled") == 0;
  TText block = {NULL, 0}, host = {NULL, 0};
  Reference(g_short, &block);
  /* Numbered lines, so that a byte lost or written twice shows. */
  char line[64];
  for (int i = 0; host.Size < kHostBytes; ++i) {
    const int n = snprintf(line, sizeof line, "the host's buffered line %07d\n", i);
    Append(&host, line, (size_t)n);
  }

  const int saved = PipeAsStdout();
  static char buffer[kHostBufferBytes];
  setvbuf(stdout, buffer, _IOFBF, sizeof buffer);
  if (!stalled) fcntl(1, F_SETFL, fcntl(1, F_GETFL) | O_NONBLOCK);
  fwrite(host.Bytes, 1, host.Size, stdout);
  if (__fpending(stdout) != host.Size) Fail("stdout's buffer does not hold the host's bytes");

  /* 8 KB every 20 ms: the host's bytes take about half a second. */
  g_slowBytes = 8192;
  g_slowPause = 20;
  pthread_t reader;
  pthread_create(&reader, NULL, Reader, (void*)(long)(stalled ? kReadStalled : kReadSlow));
  pthread_t caller;
  const long long start = NowMilliseconds();
  pthread_create(&caller, NULL, BufferCall, NULL);
  /* The call is waited for on this thread with a bound of its own, so that a
   * call that never returns fails the case instead of hanging it. */
  long long took = 0;
  while (g_bufferCallResult < 0 && (took = NowMilliseconds() - start) < 4 * kBoundMilliseconds) Pause(10);
  if (g_bufferCallResult < 0) {
    fprintf(stderr, "the call has not returned after %lld ms\n", took);
    _exit(1);
  }
  pthread_join(caller, NULL);
  if (g_bufferCallResult != 1) Fail("the call did not return 1");
  if (stalled && took > kBoundMilliseconds + 1000) {
    fprintf(stderr, "the call took %lld ms, beyond the bound of %d ms\n", took, kBoundMilliseconds);
    g_failed = 1;
  }
  const size_t left = __fpending(stdout);
  if (!stalled && left != 0) Fail("the host's bytes were not all written before the block");
  Go();
  fcntl(1, F_SETFL, fcntl(1, F_GETFL) & ~O_NONBLOCK);
  if (fflush(stdout) != 0) Fail("the host's own flush failed");
  setvbuf(stdout, NULL, _IOFBF, BUFSIZ);
  dup2(saved, 1);
  close(saved);
  pthread_join(reader, NULL);

  /* The host's bytes once and in order; then the block whole where the
   * reader kept reading; where it stalled, what went of the block, if any,
   * ended on a whole line and stood between the host's bytes. */
  int ok = 0;
  if (!stalled) {
    ok = g_read.Size == host.Size + block.Size && memcmp(g_read.Bytes, host.Bytes, host.Size) == 0 &&
         memcmp(g_read.Bytes + host.Size, block.Bytes, block.Size) == 0;
  } else if (g_read.Size >= host.Size) {
    const size_t went = host.Size - left, cut = g_read.Size - host.Size;
    ok = memcmp(g_read.Bytes, host.Bytes, went) == 0 && cut <= block.Size &&
         memcmp(g_read.Bytes + went, block.Bytes, cut) == 0 && (cut == 0 || block.Bytes[cut - 1] == '\n') &&
         memcmp(g_read.Bytes + went + cut, host.Bytes + went, left) == 0;
  }
  if (!ok) {
    fprintf(stderr, "%lu bytes arrived, %lu of the host's and a block of %lu expected, %lu left in the buffer\n",
            (unsigned long)g_read.Size, (unsigned long)host.Size, (unsigned long)block.Size, (unsigned long)left);
    g_failed = 1;
  }
  free(host.Bytes);
  free(block.Bytes);
  free(g_read.Bytes);
}

int main(int argc, char** argv) {
  if (argc != 5) {
    fprintf(stderr, "usage: %s <library> <version tag> <work dir> <case>\n", argv[0]);
    return 64;
  }
  g_convert = LoadConvert(argv[1]);
  if (g_convert == NULL) {
    fprintf(stderr, "cannot load %s\n", argv[1]);
    return 65;
  }
  g_tag = argv[2];
  g_work = argv[3];
  WriteInput(g_long, "long.net", kLongLines);
  WriteInput(g_short, "short.net", kShortLines);
  const char* mode = argv[4];
  if (strncmp(mode, "broken-", 7) == 0)
    Broken(mode + 7);
  else if (strncmp(mode, "host-error-", 11) == 0)
    HostError(mode + 11);
  else if (strncmp(mode, "host-buffer-", 12) == 0)
    HostBuffer(mode + 12);
  else if (strcmp(mode, "memory-stream") == 0)
    MemoryStream();
  else if (strcmp(mode, "wide") == 0)
    Wide();
  else if (strcmp(mode, "held-lock") == 0)
    HeldLock();
  else
    Late(mode);
  return g_failed;
}
