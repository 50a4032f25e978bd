#include "stock/TabellaGiacenze.h"
