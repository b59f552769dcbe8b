#include "typelib/zoektype.h"
