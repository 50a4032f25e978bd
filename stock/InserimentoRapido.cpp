#include "stock/InserimentoRapido.h"
