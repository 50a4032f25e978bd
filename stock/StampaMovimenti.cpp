#include "stock/StampaMovimenti.h"
