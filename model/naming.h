#pragma once

#include "model/data.h"
