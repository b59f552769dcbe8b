/* Norvath: migration of Ketmar and Dorv network files.
 *
 * Each build (libnorvath-ketmar.so, libnorvath-dorv.so) exports this one
 * function. The four arguments are 8-bit strings; on Linux the three path
 * arguments are passed to the file system as they are.
 *
 * Result: 0 success, 1 the input could not be loaded, 2 saving or another
 * step failed, 3 the target version tag is invalid or not a writable target.
 * Messages go to standard output as text lines.
 */
#ifndef NORVATH_H
#define NORVATH_H

#ifdef __cplusplus
extern "C" {
#endif

int ConvertNetworkFile(const char* InputFile, const char* OutputDir,
                       const char* OutputFile, const char* TargetVersion);

#ifdef __cplusplus
}
#endif

#endif
