#include "platform/files.h"

#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "platform/errors.h"

namespace norvath::inline NORVATH_PRODUCT {

namespace fs = std::filesystem;

bool ReadWholeFile(const std::string& fileName, std::string& bytes) {
  struct stat st {};
  if (::stat(fileName.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  std::ifstream in(fileName, std::ios::binary);
  if (!in) return false;
  std::string data;
  if (st.st_size > 0) data.reserve(static_cast<size_t>(st.st_size));
  char buf[65536];
  while (in.read(buf, sizeof buf) || in.gcount() > 0) data.append(buf, static_cast<size_t>(in.gcount()));
  if (in.bad()) return false;
  bytes = std::move(data);
  return true;
}

bool WriteWholeFile(const std::string& fileName, std::string_view bytes) {
  std::ofstream out(fileName, std::ios::binary | std::ios::trunc);
  if (!out) return false;
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  out.close();
  return !out.fail();
}

bool WriteWholeFile(const std::string& fileName, std::span<const std::string> parts) {
  std::ofstream out(fileName, std::ios::binary | std::ios::trunc);
  if (!out) return false;
  for (const std::string& part : parts) out.write(part.data(), static_cast<std::streamsize>(part.size()));
  out.close();
  return !out.fail();
}

bool FileExists(const std::string& fileName) {
  struct stat st {};
  return ::stat(fileName.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool DirectoryExists(const std::string& dirName) {
  struct stat st {};
  return ::stat(dirName.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool ForceDirectories(const std::string& dirName) {
  if (dirName.empty()) throw ENorvathError("Unable to create directory: the name is empty");
  std::error_code ec;
  fs::create_directories(fs::path(dirName), ec);
  return !ec && DirectoryExists(dirName);
}

bool DeleteFileIfExists(const std::string& fileName) {
  if (!FileExists(fileName)) return true;
  return std::remove(fileName.c_str()) == 0;
}

bool RenameFile(const std::string& from, const std::string& to) { return std::rename(from.c_str(), to.c_str()) == 0; }

}  // namespace norvath::inline NORVATH_PRODUCT
