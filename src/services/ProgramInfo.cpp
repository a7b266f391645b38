#include "services/ProgramInfo.h"
