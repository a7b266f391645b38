/*
 * Hands every caller the same record, built on first call.
 */
#include "forms/CMRREstState.h"

namespace tesk {

CMRREstState& CMRREst() {
  static CMRREstState state;
  return state;
}

}  // namespace tesk
