#include "model/fetch.h"
