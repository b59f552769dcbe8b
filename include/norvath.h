/* Norvath: migration of Ketmar and Dorv network files.
 *
 * Each build (libnorvath-ketmar.so.1 and libnorvath-dorv.so.1 on Linux,
 * norvath-ketmar.dll and norvath-dorv.dll on Windows x64) exports this one
 * function with the C calling convention. Its four arguments are
 * NUL-terminated 8-bit strings:
 *   InputFile      the network file to read
 *   OutputDir      the directory to write into, created where it is missing
 *   OutputFile     the name of the output file in OutputDir
 *   TargetVersion  the tag of the version to write, ASCII ("K9.12", "D8.8")
 * On Linux the three path arguments are passed to the file system as they
 * are; on Windows they are texts in the process's ANSI code page.
 *
 * Result: 0 success, 1 the input could not be loaded, 2 saving or another
 * step failed, 3 the target version tag is invalid or not a writable target.
 * Messages go to standard output as text lines.
 *
 * Calls may run on several threads at once, each writing its own output
 * file; each call's messages reach standard output as one block when it ends.
 */
#ifndef NORVATH_H
#define NORVATH_H

/* NORVATH_API: exported while the library is built, imported by its users on
 * Windows (link the import library norvath-<product>.dll.a, or load the DLL
 * and look the function up by name). */
#if defined(_WIN32)
#  if defined(NORVATH_BUILDING_LIBRARY)
#    define NORVATH_API __declspec(dllexport)
#  else
#    define NORVATH_API __declspec(dllimport)
#  endif
#else
#  define NORVATH_API __attribute__((visibility("default")))
#endif

#ifdef __cplusplus
extern "C" {
#endif

NORVATH_API int ConvertNetworkFile(const char* InputFile, const char* OutputDir,
                                   const char* OutputFile, const char* TargetVersion);

#ifdef __cplusplus
}
#endif

#endif
