// What the fuzz targets share: one scratch directory per fuzzing process, on
// a memory file system where there is one, removed at exit, and the input
// file named with the product's extension.
#pragma once

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "fuzz_product.h"

namespace norvath_fuzz {

struct TWorkDir {
  std::filesystem::path Dir;
  TWorkDir() {
    std::error_code ec;
    const std::filesystem::path shm = "/dev/shm";
    const std::filesystem::path base =
        std::filesystem::is_directory(shm, ec) ? shm : std::filesystem::temp_directory_path();
    Dir = base / ("norvath-fuzz-" + std::to_string(::getpid()));
    std::filesystem::create_directories(Dir);
  }
  ~TWorkDir() {
    std::error_code ec;
    std::filesystem::remove_all(Dir, ec);
  }
};

inline const TWorkDir& WorkDir() {
  static const TWorkDir dir;
  return dir;
}

// Writes the input bytes as the file the library is handed.
inline std::string WriteInput(const uint8_t* Data, size_t Size) {
  const std::string input = (WorkDir().Dir / (std::string("in") + kExtension)).string();
  std::ofstream out(input, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(Data), static_cast<std::streamsize>(Size));
  return input;
}

}  // namespace norvath_fuzz
