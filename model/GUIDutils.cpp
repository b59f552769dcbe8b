#include "model/GUIDutils.h"
