#include "engine/UBatchOutputer.h"
