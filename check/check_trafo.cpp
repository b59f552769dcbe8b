#include "check/check_trafo.h"
