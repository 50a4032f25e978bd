#include "accounts/screens/FiltroCli.h"
