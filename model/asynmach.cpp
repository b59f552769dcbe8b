#include "model/asynmach.h"
