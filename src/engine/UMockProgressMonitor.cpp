#include "engine/UMockProgressMonitor.h"
