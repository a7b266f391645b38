// The one exported function of libVORNARUVDLL.so.
#include "solver/vorq/VornaRuv.h"

#include <clocale>
#include <locale.h>

#include "solver/vorq/VorqCall.h"

extern "C" VORNARUV_EXPORT int16_t VORNA_Run_RUV(const char* path) {
  // Number text in and out must not follow the host's locale.
  locale_t cLocale = ::newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
  if (cLocale == static_cast<locale_t>(nullptr)) return 0;
  const locale_t previous = ::uselocale(cLocale);
  int16_t result = 0;
  try {
    result = static_cast<int16_t>(tesk::vorq::RunVorqFile(path));
  } catch (...) {
    result = 0;  // nothing may cross into the host
  }
  ::uselocale(previous);
  ::freelocale(cLocale);
  return result;
}
