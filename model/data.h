// The network model. Every unit that uses model classes includes this header
// and never one of its parts directly: the parts are ordered so that each
// finds the records and enumerations it holds by value already declared, and
// every owned class is complete before an owner's destructor is needed.
#pragma once

#include "model/Complex.h"
#include "model/kernel.h"
#include "model/calc.h"
#include "model/data_types.h"
#include "model/data_base.h"
#include "model/data_knoop.h"
#include "model/data_tak.h"
#include "model/data_dwtrafo.h"
#include "model/data_element.h"
#include "model/data_secundair.h"
#include "model/data_teken.h"
#include "model/data_groep.h"
#include "model/ThreadDict.h"
#include "model/data_result.h"
#include "model/data_gedrag.h"
#include "model/data_netwerk.h"
// The classes only this product declares (ketmar/ or dorv/).
#include "model/data_product.h"
#include "model/opties.h"
