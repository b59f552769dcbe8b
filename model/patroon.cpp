#include "model/patroon.h"
