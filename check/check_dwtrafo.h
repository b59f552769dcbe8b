#pragma once

#include "check/checkutils.h"
