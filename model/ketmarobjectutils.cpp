#include "model/ketmarobjectutils.h"
