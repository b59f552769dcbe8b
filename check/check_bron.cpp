#include "check/check_bron.h"
