#include "check/check_dwtrafo.h"
