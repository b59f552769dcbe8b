#include "check/check_belasting.h"
