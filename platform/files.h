// File-system access of the library. File names are byte strings: they reach
// the operating system exactly as the caller gave them.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "product.h"

namespace norvath::inline NORVATH_PRODUCT {

// Reads a whole file. False when it cannot be opened or read (missing, a
// directory, no permission).
bool ReadWholeFile(const std::string& fileName, std::string& bytes);

// Writes a whole file, replacing it. False on any failure.
bool WriteWholeFile(const std::string& fileName, std::string_view bytes);
// The same with the bytes given as consecutive parts.
bool WriteWholeFile(const std::string& fileName, std::span<const std::string> parts);

bool FileExists(const std::string& fileName);
bool DirectoryExists(const std::string& dirName);  // symbolic links followed

// Creates the directory with every missing parent. False when that fails.
// An empty name raises ENorvathError.
bool ForceDirectories(const std::string& dirName);

bool DeleteFileIfExists(const std::string& fileName);
bool RenameFile(const std::string& from, const std::string& to);

// The path delimiter of this platform.
inline constexpr char PathDelim = '/';

}  // namespace norvath::inline NORVATH_PRODUCT
