/* What the C hosts of the tests share: loading a library's one export, the
 * bytes of a written file without its network record, and paths in a work
 * directory. Linux and Windows. */
#pragma once

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#ifdef _WIN32
#include <windows.h>
#else
#include <dlfcn.h>
#endif

typedef int (*TConvert)(const char*, const char*, const char*, const char*);

/* The library's ConvertNetworkFile; NULL when it cannot be loaded. */
static inline TConvert LoadConvert(const char* path) {
  TConvert convert = NULL;
#ifdef _WIN32
  HMODULE lib = LoadLibraryA(path);
  if (lib != NULL) convert = (TConvert)(void (*)(void))GetProcAddress(lib, "ConvertNetworkFile");
#else
  void* lib = dlopen(path, RTLD_NOW | RTLD_LOCAL);
  void* symbol = lib ? dlsym(lib, "ConvertNetworkFile") : NULL;
  if (symbol != NULL) memcpy(&convert, &symbol, sizeof convert);
#endif
  return convert;
}

/* The bytes of a file without its network record, which holds the save time
 * and, for an input without them, the network's GUIDs drawn for each save:
 * two saves differ only there. NULL when it cannot be read. */
static inline char* MaskedFile(const char* path, size_t* size) {
  FILE* f = fopen(path, "rb");
  if (f == NULL) return NULL;
  size_t cap = 1 << 20, n = 0;
  char* bytes = malloc(cap);
  for (size_t got; bytes != NULL && (got = fread(bytes + n, 1, cap - n, f)) > 0;) {
    n += got;
    if (n == cap) bytes = realloc(bytes, cap *= 2);
  }
  fclose(f);
  if (bytes == NULL) return NULL;
  static const char key[] = "\n#Network ";
  size_t out = 0;
  for (size_t i = 0; i < n;) {
    if (n - i >= sizeof key - 1 && memcmp(bytes + i, key, sizeof key - 1) == 0) {
      for (++i; i < n && bytes[i] != '\n';) ++i;
    } else {
      bytes[out++] = bytes[i++];
    }
  }
  bytes[out] = '\0';
  *size = out;
  return bytes;
}

/* 1 when both files can be read and are the same but for their network
 * records. */
static inline int SameSave(const char* path, const char* other) {
  size_t size = 0, otherSize = 0;
  char* bytes = MaskedFile(path, &size);
  char* otherBytes = MaskedFile(other, &otherSize);
  const int same = bytes != NULL && otherBytes != NULL && size == otherSize && memcmp(bytes, otherBytes, size) == 0;
  free(bytes);
  free(otherBytes);
  return same;
}

static inline void JoinPath(const char* dir, const char* name, char* to, size_t size) { snprintf(to, size, "%s/%s", dir, name); }
