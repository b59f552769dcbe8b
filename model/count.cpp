#include "model/count.h"
