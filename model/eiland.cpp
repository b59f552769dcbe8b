#include "model/eiland.h"
