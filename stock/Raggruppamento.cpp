#include "stock/Raggruppamento.h"
