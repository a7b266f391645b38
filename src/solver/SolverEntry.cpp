#include "solver/SolverEntry.h"

#include <clocale>
#include <locale.h>

#include "solver/CYorbRuv2DDoc.h"

namespace tesk::solver {

int CallYorbRuv(const char* path) noexcept {
  // Number text in and out must not follow the host's locale (a "," decimal separator).
  locale_t cLocale = ::newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
  if (cLocale == static_cast<locale_t>(nullptr)) return kSolverNoMemory;
  const locale_t previous = ::uselocale(cLocale);
  int code;
  try {
    CYorbRuv2DDoc model;
    code = model.Run(path != nullptr ? path : "");
  } catch (...) {
    // Only memory exhaustion can raise here (the model reports everything else by code).
    code = kSolverNoMemory;
  }
  ::uselocale(previous);
  ::freelocale(cLocale);
  return code;
}

}  // namespace tesk::solver
