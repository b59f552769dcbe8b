#include "model/deleted.h"
