#include "stock/SchedaArticolo.h"
