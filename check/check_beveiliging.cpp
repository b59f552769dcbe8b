#include "check/check_beveiliging.h"
