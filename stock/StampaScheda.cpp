#include "stock/StampaScheda.h"
