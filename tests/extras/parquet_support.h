// The stand-in libzel.so as the columnar-file unit's tests see it: opened by
// its bare name, so the loader's search path (LD_LIBRARY_PATH, set per test
// by CTest) gives the same instance the unit loads, with its test hooks.
#pragma once

#include <dlfcn.h>

#include <cstdint>
#include <exception>
#include <functional>
#include <string>

#include "extras/Parquet.h"
#include "extras/zel.h"
#include "extras/zel/zeltest.h"

namespace norvath::parquet_test {

struct TZelHooks {
  void* Library = nullptr;
#define ZEL_ENTRY(name, type) type name = nullptr;
#include "extras/zel_names.inc"
#undef ZEL_ENTRY

  TZelHooks() {
    Library = dlopen("libzel.so", RTLD_NOW | RTLD_LOCAL);
    if (Library == nullptr) return;
#define ZEL_ENTRY(name, type) name = reinterpret_cast<type>(dlsym(Library, #name));
#include "extras/zel_names.inc"
#undef ZEL_ENTRY
  }

  // Calls of every entry point since the last reset.
  int64_t EntryPointCalls() const {
    static constexpr const char* kNames[] = {
        "CreateParquetWriter", "DestroyParquetWriter", "AddIntColumn", "AddDoubleColumn", "AddFloatColumn",
        "AddDateTimeColumn", "AddStringColumn", "SaveFile", "OpenParquetReader", "DestroyParquetReader",
        "GetRowCount", "GetColumnCount", "GetColumnName", "GetColumnType", "HasColumn", "ReadIntColumn",
        "ReadInt64Column", "ReadDoubleColumn", "ReadSingleColumn", "ReadDateTimeColumn", "ReadBoolColumn",
        "ReadDoubleColumnRange", "ReadSingleColumnRange", "ReadDateTimeColumnRange", "GetStringColumnByteSize",
        "ReadStringColumn"};
    int64_t total = 0;
    for (const char* name : kNames) total += ZelTestCallCount(name);
    return total;
  }
};

// The one instance of the process.
inline TZelHooks& Hooks() {
  static TZelHooks* hooks = new TZelHooks();
  return *hooks;
}

// The message of an EParquetError the call raises, or what went otherwise.
inline std::string ParquetFailure(const std::function<void()>& Call) {
  try {
    Call();
  } catch (const EParquetError& e) {
    return e.what();
  } catch (const std::exception& e) {
    return std::string("<not EParquetError> ") + e.what();
  }
  return "<no error>";
}

}  // namespace norvath::parquet_test
