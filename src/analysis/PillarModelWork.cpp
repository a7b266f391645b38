#include "analysis/PillarModelWork.h"

namespace tesk {

PillarModels& Models() {
  static PillarModels models;
  return models;
}

}  // namespace tesk
