#include "model/naming.h"
