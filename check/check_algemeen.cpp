#include "check/check_algemeen.h"
