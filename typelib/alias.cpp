#include "typelib/alias.h"
