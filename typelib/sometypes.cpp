#include "typelib/sometypes.h"
