#include "engine/UTxtWriter.h"
