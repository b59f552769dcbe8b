// The post-load checks of every object kind. A check tests one completed
// object against the value ranges and rules of its kind; in repair mode it
// brings values back into range and logs each change in the object's note.
#pragma once

#include "check/checkutils.h"
#include "check/check_algemeen.h"
#include "check/check_knoop_tak.h"
#include "check/check_trafo.h"
#include "check/check_dwtrafo.h"
#include "check/check_bron.h"
#include "check/check_belasting.h"
#include "check/check_beveiliging.h"
