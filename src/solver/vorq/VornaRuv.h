/* Entry point of the laminated development library (libVORNARUVDLL.so).
   VORNA_Run_RUV reads the one-line ".VORQ" input at path and writes "<title>_VORQ.CSV" beside it;
   it returns 1 on success and 0 on any failure, whose reason is the one line of
   "<title>_VORQ.log" beside the input. Keeps no state between calls; never throws. */
#pragma once

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#if defined(__GNUC__)
#define VORNARUV_EXPORT __attribute__((visibility("default")))
#else
#define VORNARUV_EXPORT
#endif

VORNARUV_EXPORT int16_t VORNA_Run_RUV(const char* path);

#ifdef __cplusplus
}
#endif
