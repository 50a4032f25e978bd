#include "stock/AnnullaMovimento.h"
