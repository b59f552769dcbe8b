// Placeholder: number-based reading support not built yet.
#include "entry/loadutils_oud.h"
