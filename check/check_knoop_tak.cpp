#include "check/check_knoop_tak.h"
