// The post-load checks of every object kind. A check tests one completed
// object against the value ranges and rules of its kind; in repair mode it
// brings values back into range and logs each change in the object's note.
//
// A failing check leaves its texts in its message, after "<description>: "
// unless NoPrefix is set. A passing check leaves no prefix there (the
// description is built only for a failure), only such texts as a repair
// writes while the object still passes.
#pragma once

#include "check/checkutils.h"
#include "check/check_algemeen.h"
#include "check/check_knoop_tak.h"
#include "check/check_trafo.h"
#include "check/check_dwtrafo.h"
#include "check/check_bron.h"
#include "check/check_belasting.h"
#include "check/check_beveiliging.h"
// The checks of what only one product holds (ketmar/ or dorv/).
#include "check/check_product.h"
