#include "reports/Foglio.h"
