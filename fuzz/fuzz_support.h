// What the fuzz targets share: one scratch directory per fuzzing process, on
// a memory file system where there is one, removed at exit, and the input
// file named with the product's extension.
#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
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

// Writes the input bytes as the file the library is handed (with the
// system's calls: a file stream costs a run more than the write).
inline const std::string& WriteInput(const uint8_t* Data, size_t Size) {
  static const std::string input = (WorkDir().Dir / (std::string("in") + kExtension)).string();
  const int fd = ::open(input.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) __builtin_trap();
  for (size_t done = 0; done < Size;) {
    const ssize_t n = ::write(fd, Data + done, Size - done);
    if (n <= 0) __builtin_trap();
    done += static_cast<size_t>(n);
  }
  ::close(fd);
  return input;
}

}  // namespace norvath_fuzz
