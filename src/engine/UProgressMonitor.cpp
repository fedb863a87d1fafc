#include "engine/UProgressMonitor.h"
