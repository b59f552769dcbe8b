/* A daemon-like host: it closes one of its standard descriptors (on Windows
 * those of the C runtime) and converts on several threads at once. Five
 * convert a network twice each, two keep converting files that are no
 * network (every call prints a message block): the other library the file it
 * cannot read, the converting library a file of text the host writes, and
 * one keeps writing to the closed descriptor as a host's own logging would.
 * Every output must equal the conversion made before anything was closed
 * (its network record aside), and no write to the closed descriptor may
 * succeed: no file of the library may take its place, nor become the
 * process's standard output.
 *
 *   closed_std_host <library> <network> <tag> <message library> <its tag>
 *                   <not a network> <work dir> 0|1|2|stream|null [<rounds>]
 *
 * With "stream" (Linux) the host's stdout is a stream on a descriptor above
 * the standard ones (stdout = fdopen(fd, "a")), as a host that keeps
 * descriptor 1 for something else makes it, and that descriptor is the one
 * closed: the standard descriptors stay open, so the library's next file
 * takes its number, and the blocks follow the stream. With "null" (Linux)
 * nothing is closed, and the host retires its stream instead with stdout =
 * NULL, the standard descriptors open: every call returns what it returns
 * in any host, the refused ones 1, and the blocks go nowhere, descriptor 1
 * included. The descriptor is
 * closed before the threads start; with a number of rounds it is closed
 * instead 5 ms after they have started (the stream's 1 ms after, while the
 * first calls still open their files), while the calls run, and given back
 * for the next round once they have ended, each round's outputs compared.
 * On Linux a file the library opens at that moment may get the closed
 * descriptor until it is moved off it, and a host's write may reach it
 * meanwhile: what stays in the file is what the outputs show. Exit code 0
 * when all holds; what failed goes to the standard error as it was at the
 * start. */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "host_support.h"

#ifdef _WIN32
#include <io.h>
#include <windows.h>
#else
#include <fcntl.h>
#include <pthread.h>
#include <sched.h>
#include <time.h>
#include <unistd.h>
#endif

enum { kConverters = 5, kCallsEach = 2, kCalls = kConverters * kCallsEach };

static TConvert g_convert, g_message;
static const char *g_network, *g_tag, *g_messageTag, *g_notNetwork, *g_work;
static char g_text[4096]; /* the file of text, no network for either library */
static int g_closed;      /* the descriptor closed */
static long g_closeAfter; /* nanoseconds after the threads start, in a late round */
static volatile int g_done, g_isClosed;
static int g_results[kCalls];
static volatile int g_refusedOtherwise; /* a result other than 1 of a file no network */
static long g_loggedWrites;

static void OutputName(char* to, size_t size, int k) { snprintf(to, size, "net%d.out", k); }

static void Convert(int t) {
  char name[32];
  for (int k = t * kCallsEach; k < (t + 1) * kCallsEach; ++k) {
    OutputName(name, sizeof name, k);
    g_results[k] = g_convert(g_network, g_work, name, g_tag);
  }
}

static void Message(int t) {
  while (!g_done) {
    const int result = t == 0 ? g_message(g_notNetwork, g_work, "refused.out", g_messageTag)
                              : g_convert(g_text, g_work, "refused.out", g_tag);
    if (result != 1) g_refusedOtherwise = result;
  }
}

static void Log(int t) {
  static const char line[] = "a line of the host's own\n";
  (void)t;
  while (!g_done) {
#ifdef _WIN32
    if (g_isClosed && _write(g_closed, line, sizeof line - 1) > 0) ++g_loggedWrites;
    Sleep(0);
#else
    if (g_isClosed && write(g_closed, line, sizeof line - 1) > 0) ++g_loggedWrites;
    sched_yield();
#endif
  }
}

/* The threads: the converting ones first, then those that run until they
 * have ended. */
typedef struct {
  void (*Body)(int);
  int Index;
} TThread;
static const TThread kThreads[] = {{Convert, 0}, {Convert, 1}, {Convert, 2}, {Convert, 3}, {Convert, 4},
                                   {Message, 0}, {Message, 1}, {Log, 0}};
enum { kThreadCount = sizeof kThreads / sizeof kThreads[0] };

#ifdef _WIN32
static DWORD WINAPI Run(LPVOID thread) {
  const TThread* t = (const TThread*)thread;
  t->Body(t->Index);
  return 0;
}
#else
static void* Run(void* thread) {
  const TThread* t = (const TThread*)thread;
  t->Body(t->Index);
  return NULL;
}
#endif

static void CloseIt(void) {
#ifdef _WIN32
  _close(g_closed);
#else
  close(g_closed);
#endif
  g_isClosed = 1;
}

/* Runs the threads once, the descriptor closed g_closeAfter after they
 * start where `late`. */
static void RunThreads(int late) {
  g_done = 0;
#ifdef _WIN32
  HANDLE threads[kThreadCount];
  for (int t = 0; t < kThreadCount; ++t) threads[t] = CreateThread(NULL, 0, Run, (LPVOID)&kThreads[t], 0, NULL);
  if (late) {
    Sleep((DWORD)(g_closeAfter / 1000000));
    CloseIt();
  }
  WaitForMultipleObjects(kConverters, threads, TRUE, INFINITE);
  g_done = 1;
  WaitForMultipleObjects(kThreadCount, threads, TRUE, INFINITE);
  for (int t = 0; t < kThreadCount; ++t) CloseHandle(threads[t]);
#else
  pthread_t threads[kThreadCount];
  for (int t = 0; t < kThreadCount; ++t) pthread_create(&threads[t], NULL, Run, (void*)&kThreads[t]);
  if (late) {
    const struct timespec wait = {0, g_closeAfter};
    nanosleep(&wait, NULL);
    CloseIt();
  }
  for (int t = 0; t < kConverters; ++t) pthread_join(threads[t], NULL);
  g_done = 1;
  for (int t = kConverters; t < kThreadCount; ++t) pthread_join(threads[t], NULL);
#endif
}

/* Whether every call of the round returned 0 and wrote what the lone
 * conversion wrote; what differs is told on `say`. */
static int OutputsHold(FILE* say, const char* lone, size_t loneSize, int round) {
  char path[4096], name[32];
  int hold = 1;
  for (int k = 0; k < kCalls; ++k) {
    OutputName(name, sizeof name, k);
    JoinPath(g_work, name, path, sizeof path);
    size_t size = 0;
    char* bytes = g_results[k] == 0 ? MaskedFile(path, &size) : NULL;
    if (g_results[k] != 0 || bytes == NULL) {
      fprintf(say, "round %d, %s: result %d\n", round, name, g_results[k]);
      hold = 0;
    } else if (size != loneSize || memcmp(bytes, lone, size) != 0) {
      size_t at = 0;
      while (at < size && at < loneSize && bytes[at] == lone[at]) ++at;
      fprintf(say, "round %d, %s (%lu bytes for %lu) differs from the lone conversion at byte %lu: \"%.60s\"\n", round,
              name, (unsigned long)size, (unsigned long)loneSize, (unsigned long)at, bytes + (at < size ? at : 0));
      hold = 0;
    }
    free(bytes);
  }
  return hold;
}

int main(int argc, char** argv) {
  /* The rounds, a number of at most six digits. */
  int rounds = argc == 10 ? 0 : 1;
  for (const char* d = argc == 10 ? argv[9] : ""; *d != '\0'; ++d) {
    if (*d < '0' || *d > '9' || rounds >= 100000) {
      rounds = 0;
      break;
    }
    rounds = rounds * 10 + (*d - '0');
  }
#ifdef _WIN32
  const int onStream = 0, retired = 0;
#else
  const int onStream = argc >= 9 && strcmp(argv[8], "stream") == 0;
  const int retired = argc == 9 && strcmp(argv[8], "null") == 0;
#endif
  const int standard = argc >= 9 && argv[8][0] >= '0' && argv[8][0] <= '2' && argv[8][1] == '\0';
  if ((argc != 9 && argc != 10) || (!standard && !onStream && !retired) || rounds < 1) {
    fprintf(stderr,
            "usage: %s <library> <network> <tag> <message library> <its tag> <not a network> <work dir> "
            "0|1|2|stream|null [<rounds>]\n",
            argv[0]);
    return 64;
  }
  const int late = argc == 10;
  g_closeAfter = onStream ? 1000000 : 5000000;
  g_network = argv[2];
  g_tag = argv[3];
  g_messageTag = argv[5];
  g_notNetwork = argv[6];
  g_work = argv[7];
  g_convert = LoadConvert(argv[1]);
  g_message = LoadConvert(argv[4]);
  if (g_convert == NULL || g_message == NULL) {
    fprintf(stderr, "cannot load the libraries\n");
    return 65;
  }
  if (g_convert(g_network, g_work, "lone.out", g_tag) != 0) {
    fprintf(stderr, "the lone conversion failed\n");
    return 66;
  }
  JoinPath(g_work, "text.txt", g_text, sizeof g_text);
  FILE* text = fopen(g_text, "wb");
  if (text == NULL || fputs("no network\n", text) < 0 || fclose(text) != 0) {
    fprintf(stderr, "cannot write %s\n", g_text);
    return 1;
  }
  /* What fails is told on a copy of the standard error; the messages of the
   * calls go to a file while the standard output stays open. */
#ifdef _WIN32
  FILE* say = _fdopen(_dup(2), "w");
#else
  FILE* say = fdopen(dup(2), "w");
#endif
  if (say == NULL) return 1;
  char path[4096];
  JoinPath(g_work, "messages.txt", path, sizeof path);
  int stdoutToo = 0;
#ifndef _WIN32
  if (onStream) {
    fflush(stdout);
    g_closed = open(path, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    FILE* stream = g_closed > 2 ? fdopen(g_closed, "a") : NULL;
    if (stream == NULL) return 1;
    stdout = stream;
  }
  FILE* retiredStream = NULL;
  if (retired) {
    /* Descriptor 1 on the file of messages, which must stay empty. */
    if (freopen(path, "wb", stdout) == NULL) return 1;
    retiredStream = stdout;
    stdout = NULL;
  }
#endif
  if (!onStream && !retired) {
    g_closed = argv[8][0] - '0';
    stdoutToo = g_closed != 1 || late;
    if (stdoutToo && freopen(path, "wb", stdout) == NULL) return 1;
  }
  fflush(stderr);
  /* The descriptor as it was, given back after each late round. */
#ifdef _WIN32
  const int kept = late ? _dup(g_closed) : -1;
#else
  const int kept = late ? dup(g_closed) : -1;
#endif
  if (late && kept < 0) return 1;

  size_t loneSize = 0;
  JoinPath(g_work, "lone.out", path, sizeof path);
  char* lone = MaskedFile(path, &loneSize);
  if (lone == NULL) {
    fprintf(say, "cannot read %s\n", path);
    return 1;
  }
  int failed = 0;
  for (int round = 0; round < rounds; ++round) {
    g_isClosed = 0;
    if (!late && !retired) CloseIt();
    RunThreads(late);
    if (late) {
#ifdef _WIN32
      const int back = _dup2(kept, g_closed);
#else
      const int back = dup2(kept, g_closed);
#endif
      if (back < 0) {
        fprintf(say, "cannot give descriptor %d back\n", g_closed);
        return 1;
      }
    }
    if (!OutputsHold(say, lone, loneSize, round)) failed = 1;
  }
#ifndef _WIN32
  if (retired) {
    stdout = retiredStream;
    fflush(stdout);
    JoinPath(g_work, "messages.txt", path, sizeof path);
    size_t printed = 0;
    char* bytes = MaskedFile(path, &printed);
    if (bytes == NULL || printed != 0) {
      fprintf(say, "%lu bytes reached descriptor 1 while stdout was NULL\n", (unsigned long)printed);
      failed = 1;
    }
    free(bytes);
  }
#endif
  if (g_refusedOtherwise != 0) {
    fprintf(say, "a call on a file that is no network returned %d\n", g_refusedOtherwise);
    failed = 1;
  }
  if (stdoutToo || onStream) fflush(stdout);
  /* On Linux the host's writes of a late round, and to its stream's closed
   * descriptor, which is no standard one, reach a file the library opens
   * just after the close, until the file is moved off that number; the
   * outputs tell whether anything of them stayed. */
#ifdef _WIN32
  const int writesMayReach = 0;
#else
  const int writesMayReach = late || onStream;
#endif
  if (g_loggedWrites > 0 && !writesMayReach) {
    fprintf(say, "%ld writes to the closed descriptor %d reached a file\n", g_loggedWrites, g_closed);
    failed = 1;
  }
  free(lone);
  fclose(say);
  return failed;
}
