#include "model/bevutils.h"
