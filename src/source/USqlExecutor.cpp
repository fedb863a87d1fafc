#include "source/USqlExecutor.h"
