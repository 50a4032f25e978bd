#include "stock/CercaMovimenti.h"
