#include "model/zoek.h"
