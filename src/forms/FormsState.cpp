/*
 * Keeps the single FormsState, created on the first call to Forms().
 */
#include "forms/FormsState.h"

namespace tesk {

FormsState& Forms() {
  static FormsState state;
  return state;
}

}  // namespace tesk
