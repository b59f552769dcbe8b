#include "model/netutils.h"
