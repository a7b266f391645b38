/* Entry point of the multiple-seam solver library (libYorbRuv_v9.so).
   Plain C interface: the program loads the library by name and calls YorbRuv with the path of a
   solver input file (".in2"); the library writes ".out", ".err", ".dat", ".yo1" and ".yo2" next to
   it and returns 0 on success or an error code (see SolverErrorCode.h). */
#pragma once

#ifdef __cplusplus
extern "C" {
#endif

#if defined(__GNUC__)
#define YORBRUV_EXPORT __attribute__((visibility("default")))
#else
#define YORBRUV_EXPORT
#endif

/* path: null-terminated narrow string. Keeps no state between calls; never throws. */
YORBRUV_EXPORT int YorbRuv(const char* path);

#ifdef __cplusplus
}
#endif
