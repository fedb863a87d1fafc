#include "source/UFieldInfo.h"
