#include "source/UTableInfo.h"
