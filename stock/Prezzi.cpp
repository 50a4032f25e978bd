#include "stock/Prezzi.h"
