// The one exported function of libYorbRuv_v9.so.
#include "solver/YorbRuv.h"

#include "solver/SolverEntry.h"

extern "C" YORBRUV_EXPORT int YorbRuv(const char* path) { return tesk::solver::CallYorbRuv(path); }
